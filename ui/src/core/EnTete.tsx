import type { Structure } from './types';

export function EnTete({ structure }: { structure: Structure }) {
  return (
    <header class="en-tete">
      <div>
        <p class="surtitre">APPLICATION DESKTOP PROFESSIONNELLE</p>
        <h1>{'Bonjour, ' + (structure.responsable || 'Administrateur')}</h1>
        <p class="en-tete__ligne">{structure.nom + ' · votre espace NIVOKA Pisciculture est prêt.'}</p>
      </div>
      <button type="button" class="bouton-aide" title="Aide">
        ?
      </button>
    </header>
  );
}
