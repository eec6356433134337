import type { ModuleCatalogue } from './catalogue';

interface Proprietes {
  module: ModuleCatalogue;
  /** A button offered even before the module exists (e.g. opening the profile form). */
  action?: { libelle: string; lancer: () => void };
}

/** Stands in for a module whose screen is not built yet. */
export function EcranEnPreparation({ module, action }: Proprietes) {
  const idTitre = 'titre-module-' + module.id;
  return (
    <section class="carte ecran-preparation" aria-labelledby={idTitre}>
      <h2 id={idTitre}>
        <span aria-hidden="true">{module.icone} </span>
        {module.libelle}
      </h2>
      <p class="texte-secondaire">{module.description}</p>
      <p>Module en préparation.</p>
      {action && (
        <div class="actions">
          <button type="button" class="bouton-principal" onClick={action.lancer}>
            {action.libelle}
          </button>
        </div>
      )}
    </section>
  );
}
