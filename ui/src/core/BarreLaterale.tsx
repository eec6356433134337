import { catalogueModules } from './catalogue';
import { versionApplication } from './version';

interface Proprietes {
  moduleActif: string;
  nomStructure: string;
  choisirModule: (id: string) => void;
  /** Alerts to follow, drawn on the "alertes" entry when above zero. */
  nombreAlertes?: number;
  /** Platform name from the host, offered discreetly on the version line. */
  plateforme?: string;
}

export function BarreLaterale({ moduleActif, nomStructure, choisirModule, nombreAlertes = 0, plateforme }: Proprietes) {
  return (
    <nav class="barre-laterale" aria-label="Modules NIVOKA Pisciculture">
      <div class="marque">
        <span class="marque__disque">
          <img src="/logo-nivoka.png" alt="Logo NIVOKA" width="44" height="44" />
        </span>
        <span class="marque__texte">
          <strong>NIVOKA</strong>
          <small>PISCICULTURE PRO</small>
        </span>
      </div>

      <div class="structure-active">
        <small>Structure active</small>
        <strong>{nomStructure || 'À configurer'}</strong>
      </div>

      <ul class="liste-modules">
        {catalogueModules.map((module) => {
          const actif = module.id === moduleActif;
          const badge = module.id === 'alertes' && nombreAlertes > 0;
          const idLibelle = 'module-' + module.id;
          const idDescription = 'module-' + module.id + '-description';
          const idBadge = 'module-' + module.id + '-badge';
          return (
            <li key={module.id}>
              <button
                type="button"
                class={actif ? 'entree-module entree-module--active' : 'entree-module'}
                aria-current={actif ? 'page' : undefined}
                aria-labelledby={idLibelle}
                aria-describedby={badge ? idDescription + ' ' + idBadge : idDescription}
                onClick={() => choisirModule(module.id)}
              >
                <span class="entree-module__icone" aria-hidden="true">
                  {module.icone}
                </span>
                <span class="entree-module__textes">
                  <strong id={idLibelle}>{module.libelle}</strong>
                  <small id={idDescription}>{module.description}</small>
                </span>
                {badge && (
                  <span id={idBadge} class="badge-alertes" role="img" aria-label={nombreAlertes + ' alerte(s) à suivre'}>
                    {nombreAlertes}
                  </span>
                )}
              </button>
            </li>
          );
        })}
      </ul>

      <p class="version" title={plateforme}>
        {'v' + versionApplication}
      </p>
    </nav>
  );
}
