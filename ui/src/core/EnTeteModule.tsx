import type { ComponentChildren } from 'preact';

interface Proprietes {
  /** Small orange line above the title, e.g. "REGISTRE MÉTIER". */
  surtitre: string;
  titre: string;
  texte?: ComponentChildren;
  /** The module's main action, e.g. "+ Ajouter un pisciculteur". */
  action?: { libelle: string; executer: () => void; desactive?: boolean };
}

/** The banner at the top of a module screen. */
export function EnTeteModule({ surtitre, titre, texte, action }: Proprietes) {
  return (
    <header class="carte en-tete-module">
      <div>
        <p class="surtitre">{surtitre}</p>
        <h1 class="en-tete-module__titre">{titre}</h1>
        {texte !== undefined && <p class="texte-secondaire">{texte}</p>}
      </div>
      {action && (
        <button type="button" class="bouton-principal" onClick={action.executer} disabled={action.desactive}>
          {action.libelle}
        </button>
      )}
    </header>
  );
}
