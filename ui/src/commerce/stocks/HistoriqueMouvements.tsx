import { AfficherPlus } from '../../core/AfficherPlus';
import { formatNombre } from '../../core/formats';
import { Tableau, type Colonne } from '../../core/Tableau';
import type { VueStocks } from './reponses';

type Ligne = VueStocks['mouvements'][number];

const colonnes: readonly Colonne<Ligne>[] = [
  { titre: 'Date', rendu: ({ horodatage }) => horodatage },
  { titre: 'Article', rendu: ({ mouvement }) => mouvement.stockCode + ' · ' + mouvement.produit },
  { titre: 'Type', rendu: ({ mouvement }) => mouvement.type },
  {
    titre: 'Quantité',
    nombre: true,
    rendu: ({ mouvement, unite }) => formatNombre(mouvement.quantite) + (unite ? ' ' + unite : ''),
  },
  { titre: 'Avant', nombre: true, rendu: ({ mouvement }) => formatNombre(mouvement.avant) },
  { titre: 'Après', nombre: true, rendu: ({ mouvement }) => formatNombre(mouvement.apres) },
  { titre: 'Motif', rendu: ({ mouvement }) => mouvement.motif },
];

interface Proprietes {
  mouvements: VueStocks['mouvements'];
  /** Every movement stored; the core answers the newest a page at a time. */
  nombre: number;
  afficherPlus?: () => void;
}

/** The movements, newest first; the search of the item list does not filter it. */
export function HistoriqueMouvements({ mouvements, nombre, afficherPlus }: Proprietes) {
  return (
    <section class="commerce-panneau" aria-labelledby="titre-historique-mouvements">
      <h2 id="titre-historique-mouvements">{'Historique des mouvements (' + formatNombre(nombre, 0) + ')'}</h2>
      <Tableau
        libelle="Historique des mouvements"
        colonnes={colonnes}
        lignes={mouvements}
        cle={({ mouvement }) => mouvement.id}
        vide={<p class="texte-secondaire">Aucun mouvement enregistré.</p>}
      />
      <AfficherPlus executer={afficherPlus} />
    </section>
  );
}
