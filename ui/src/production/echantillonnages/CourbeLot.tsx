import { BoutonsLigne } from '../../core/BoutonsLigne';
import { CourbeCroissance } from '../../core/CourbeCroissance';
import { useRequete } from '../../core/requete';
import { Tableau } from '../../core/Tableau';
import { DialogueSuppressible } from '../DialogueSuppressible';
import type { CourbeLot as Courbe, LigneEchantillonnage } from './vues';

interface Proprietes {
  lotId: string;
  titre: string;
  fermer: () => void;
  supprime: (message: string) => void;
  refuse: (message: string) => void;
}

/** "COURBE DE CROISSANCE": a batch's weights from stocking on, and its samplings. */
export function CourbeLot({ lotId, titre, fermer, supprime, refuse }: Proprietes) {
  const { donnees, erreur, recharger } = useRequete<Courbe>('echantillonnages.courbe', { lotId });
  return (
    <DialogueSuppressible<LigneEchantillonnage>
      legende="COURBE DE CROISSANCE"
      titre={donnees?.titre ?? titre}
      fermer={fermer}
      erreur={erreur}
      commande="echantillonnages.supprimer"
      debut="L’échantillonnage "
      libelle={(ligne) => ligne.date + ' · ' + ligne.poids}
      supprime={supprime}
      refuse={refuse}
      recharger={recharger}
    >
      {(demander) =>
        donnees && (
          <>
            <CourbeCroissance points={donnees.points} />
            <Tableau
              libelle="Échantillonnages du lot"
              colonnes={[
                { titre: 'Code', rendu: (ligne) => <strong>{ligne.code}</strong> },
                { titre: 'Date', rendu: (ligne) => ligne.date },
                { titre: 'Pesés', nombre: true, rendu: (ligne) => ligne.peses },
                { titre: 'Poids moyen', nombre: true, rendu: (ligne) => ligne.poids },
                { titre: 'Taille', nombre: true, rendu: (ligne) => ligne.taille },
                { titre: 'Observations', rendu: (ligne) => ligne.observations },
                {
                  titre: '',
                  rendu: (ligne) => (
                    <BoutonsLigne actions={[{ libelle: 'Supprimer', executer: () => demander(ligne), danger: true }]} />
                  ),
                },
              ]}
              lignes={donnees.lignes}
              cle={(ligne) => ligne.id}
              vide={<p class="texte-secondaire">Aucun échantillonnage pour ce lot.</p>}
            />
          </>
        )
      }
    </DialogueSuppressible>
  );
}
