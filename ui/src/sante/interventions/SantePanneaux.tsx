import type { ComponentChildren } from 'preact';
import { SuitePage } from '../../core/AfficherPlus';
import { Badge } from '../../core/Badge';
import type { LigneCalendrier, LigneMortalite } from './reponses';

function Panneau({ titre, sousTitre, children }: { titre: string; sousTitre: string; children: ComponentChildren }) {
  return (
    <section class="carte sante-panneau">
      <h2>{titre}</h2>
      <p class="texte-secondaire">{sousTitre}</p>
      <div class="sante-panneau__tableau">{children}</div>
    </section>
  );
}

/** "Mortalité des 7 derniers jours": shown only when a running batch had deaths. */
export function PanneauMortalite({ lignes }: { lignes: readonly LigneMortalite[] }) {
  if (lignes.length === 0) return null;
  return (
    <Panneau titre="Mortalité des 7 derniers jours" sousTitre="par lot en cours">
      <table class="tableau" aria-label="Mortalité des 7 derniers jours">
        <thead>
          <tr>
            <th scope="col">Lot</th>
            <th scope="col" class="tableau__nombre">
              Morts
            </th>
            <th scope="col" class="tableau__nombre">
              Taux
            </th>
            <th scope="col">Niveau</th>
          </tr>
        </thead>
        <tbody>
          {lignes.map((ligne) => (
            <tr key={ligne.lot}>
              <td>
                <div class="tableau__contenu">{ligne.lot}</div>
              </td>
              <td class="tableau__nombre">{ligne.morts}</td>
              <td class="tableau__nombre">{ligne.taux}</td>
              <td>
                <Badge ton={ligne.ton}>{ligne.niveau}</Badge>
              </td>
            </tr>
          ))}
        </tbody>
      </table>
    </Panneau>
  );
}

interface ProprietesCalendrier {
  /** A page of the calendar, of `nombre` rows in all; `afficherPlus` asks for the next page. */
  lignes: readonly LigneCalendrier[];
  nombre: number;
  afficherPlus?: () => void;
  enregistrerRappel: (ligne: LigneCalendrier) => void;
  realiser: (id: string) => void;
}

/** "Calendrier sanitaire": reminders to follow up, then planned interventions. */
export function PanneauCalendrier({ lignes, nombre, afficherPlus, enregistrerRappel, realiser }: ProprietesCalendrier) {
  if (lignes.length === 0) return null;
  return (
    <Panneau titre="Calendrier sanitaire" sousTitre="Rappels et interventions planifiées">
      <table class="tableau" aria-label="Calendrier sanitaire">
        <thead>
          <tr>
            {['Échéance', 'Intervention', 'Cible', 'État', 'Action'].map((titre) => (
              <th key={titre} scope="col">
                {titre}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {lignes.map((ligne) => (
            <tr key={ligne.genre + ligne.id}>
              <td>
                <div class="tableau__contenu tableau__contenu--insecable">{ligne.echeance}</div>
              </td>
              <td>
                <div class="tableau__contenu">{ligne.intervention}</div>
              </td>
              <td>
                <div class="tableau__contenu">{ligne.cible}</div>
              </td>
              <td>
                <Badge ton={ligne.ton}>{ligne.etat}</Badge>
              </td>
              <td class="tableau__nombre tableau__action">
                {ligne.genre === 'rappel' ? (
                  <button type="button" class="bouton-lien" onClick={() => enregistrerRappel(ligne)}>
                    Enregistrer le rappel
                  </button>
                ) : (
                  <button type="button" class="bouton-lien" onClick={() => realiser(ligne.id)}>
                    Marquer réalisée
                  </button>
                )}
              </td>
            </tr>
          ))}
        </tbody>
      </table>
      <SuitePage affichees={lignes.length} total={nombre} executer={afficherPlus} />
    </Panneau>
  );
}
