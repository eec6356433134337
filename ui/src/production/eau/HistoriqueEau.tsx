import { BoutonsLigne } from '../../core/BoutonsLigne';
import { CourbeCroissance } from '../../core/CourbeCroissance';
import { useRequete } from '../../core/requete';
import { Tableau } from '../../core/Tableau';
import { DialogueSuppressible } from '../DialogueSuppressible';
import type { HistoriqueEau as Historique, LigneHistorique } from './vues';

interface Proprietes {
  bassinId: string;
  titre: string;
  fermer: () => void;
  supprime: (message: string) => void;
  refuse: (message: string) => void;
}

/** "HISTORIQUE DE L’EAU": a pond's oxygen and temperature over time, and its readings. */
export function HistoriqueEau({ bassinId, titre, fermer, supprime, refuse }: Proprietes) {
  const { donnees, erreur, recharger } = useRequete<Historique>('eau.historique', { bassinId });
  return (
    <DialogueSuppressible<LigneHistorique>
      legende="HISTORIQUE DE L’EAU"
      titre={donnees?.titre ?? titre}
      fermer={fermer}
      erreur={erreur}
      commande="eau.supprimer"
      debut="Le relevé "
      libelle={(ligne) => ligne.date}
      supprime={supprime}
      refuse={refuse}
      recharger={recharger}
    >
      {(demander) =>
        donnees && (
          <div class="elevage-fiche">
            <h3>Oxygène dissous</h3>
            <CourbeCroissance points={donnees.oxygene} unite="mg/L" hauteur={150} />
            <h3>Température</h3>
            <CourbeCroissance points={donnees.temperature} unite="°C" hauteur={150} />
            <Tableau
              libelle="Relevés du bassin"
              colonnes={[
                { titre: 'Code', rendu: (l) => <strong>{l.code}</strong> },
                { titre: 'Date', rendu: (l) => l.date },
                { titre: 'Temp.', nombre: true, rendu: (l) => l.temperature },
                { titre: 'O₂', nombre: true, rendu: (l) => l.oxygene },
                { titre: 'pH', nombre: true, rendu: (l) => l.ph },
                { titre: 'NH₃/NH₄', nombre: true, rendu: (l) => l.ammoniac },
                { titre: 'NO₂', nombre: true, rendu: (l) => l.nitrites },
                { titre: 'Secchi', nombre: true, rendu: (l) => l.transparence },
                { titre: 'Renouv.', nombre: true, rendu: (l) => l.renouvellement },
                {
                  titre: '',
                  rendu: (l) => (
                    <BoutonsLigne actions={[{ libelle: 'Supprimer', executer: () => demander(l), danger: true }]} />
                  ),
                },
              ]}
              lignes={donnees.lignes}
              cle={(l) => l.id}
              vide={<p class="texte-secondaire">Aucun relevé pour ce bassin.</p>}
            />
          </div>
        )
      }
    </DialogueSuppressible>
  );
}
