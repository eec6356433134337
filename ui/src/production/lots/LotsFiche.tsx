import { Dialogue } from '../../core/Dialogue';
import { LigneMessage } from '../../core/LigneMessage';
import { useRequete } from '../../core/requete';
import { Tableau } from '../../core/Tableau';
import { GrilleCartes } from '../AffichageElevage';
import type { FicheLot } from './types';

/** "FICHE DU LOT": every figure comes from the core's batch indicators. */
export function LotsFiche({ id, titre, fermer }: { id: string; titre: string; fermer: () => void }) {
  const { donnees, erreur } = useRequete<{ fiche: FicheLot }>('lots.fiche', { id });
  const fiche = donnees?.fiche;
  return (
    <Dialogue legende="FICHE DU LOT" titre={fiche?.titre ?? titre} fermer={fermer} large>
      {erreur && <LigneMessage ton="erreur">{erreur}</LigneMessage>}
      {fiche && (
        <div class="elevage-fiche">
          <p class="texte-secondaire">{fiche.ligne}</p>
          <GrilleCartes
            cartes={[
              ['Effectif', fiche.cartes.effectif],
              ['Poids moyen', fiche.cartes.poids],
              ['Croissance', fiche.cartes.croissance],
              ['Indice de conversion', fiche.cartes.indice],
            ]}
          />
          <p class="elevage-phrase">{fiche.phrase}</p>
          <h3>Bassins successifs</h3>
          <Tableau
            libelle="Bassins successifs"
            colonnes={[
              { titre: 'Date', rendu: (ligne) => ligne.date },
              { titre: 'Mouvement', rendu: (ligne) => ligne.mouvement },
              { titre: 'Motif', rendu: (ligne) => ligne.motif },
            ]}
            lignes={fiche.mouvements}
            cle={(ligne) => ligne.date + ligne.mouvement}
            vide={null}
          />
          <h3>{'Mortalités (' + fiche.morts + ')'}</h3>
          <Tableau
            libelle="Mortalités"
            colonnes={[
              { titre: 'Date', rendu: (ligne) => ligne.date },
              { titre: 'Morts', nombre: true, rendu: (ligne) => ligne.morts },
              { titre: 'Cause', rendu: (ligne) => ligne.cause },
            ]}
            lignes={fiche.mortalites}
            cle={(ligne) => ligne.date + ligne.cause + ligne.morts}
            vide={<p class="texte-secondaire">Aucune mortalité enregistrée.</p>}
          />
        </div>
      )}
      <div class="actions">
        <button type="button" class="bouton-secondaire" onClick={fermer}>
          Fermer
        </button>
      </div>
    </Dialogue>
  );
}
