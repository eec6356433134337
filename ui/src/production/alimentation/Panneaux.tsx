import { AfficherPlus } from '../../core/AfficherPlus';
import { Badge } from '../../core/Badge';
import { formatNombre } from '../../core/formats';
import { Tableau, type Colonne } from '../../core/Tableau';
import type { LigneDistribution, RationLot } from './reponses';

const TEXTE_RATION =
  'Ration journalière = biomasse × taux de rationnement selon le poids moyen (15 % sous 1 g, 10 % jusqu’à 5 g, 6 % jusqu’à 20 g, 4 % jusqu’à 50 g, 3 % jusqu’à 150 g, 2,5 % jusqu’à 300 g, puis 2 %). À répartir en 2 à 4 repas, à réduire si l’eau est chaude, pauvre en oxygène ou si les poissons ne mangent pas.';

const colonnesRations: readonly Colonne<RationLot>[] = [
  {
    titre: 'Lot',
    rendu: (lot) => (
      <>
        <strong>{lot.code}</strong>
        {' · ' + lot.nom}
      </>
    ),
  },
  { titre: 'Effectif / poids moyen', rendu: (lot) => lot.effectifPoids },
  { titre: 'Biomasse', nombre: true, rendu: (lot) => lot.biomasse },
  { titre: 'Taux', nombre: true, rendu: (lot) => lot.taux },
  { titre: 'Ration conseillée', nombre: true, rendu: (lot) => <strong>{lot.ration}</strong> },
  { titre: 'Distribué hier et aujourd’hui', nombre: true, rendu: (lot) => lot.hierEtAujourdhui },
  { titre: 'Distribué (30 j)', secondaire: true, nombre: true, rendu: (lot) => lot.trenteJours },
  {
    titre: 'Indice de conversion',
    rendu: ({ indice }) =>
      indice ? <Badge ton={indice.eleve ? 'ambre' : 'vert'}>{indice.texte}</Badge> : '—',
  },
];

interface ProprietesRations {
  rations: RationLot[];
  /** Asks the core for the next page; absent once every running batch is shown. */
  afficherPlus?: () => void;
}

/** "Ration conseillée par lot": one row per running batch, a page at a time. */
export function PanneauRationsConseillees({ rations, afficherPlus }: ProprietesRations) {
  return (
    <section class="alimentation-panneau" aria-labelledby="titre-rations-conseillees">
      <h2 id="titre-rations-conseillees">Ration conseillée par lot</h2>
      <p class="texte-secondaire">{TEXTE_RATION}</p>
      <Tableau
        libelle="Ration conseillée par lot"
        colonnes={colonnesRations}
        lignes={rations}
        cle={(lot) => lot.id}
        vide={<p class="texte-secondaire">Aucun lot en cours.</p>}
      />
      <AfficherPlus executer={afficherPlus} />
    </section>
  );
}

const colonnesDistributions: readonly Colonne<LigneDistribution>[] = [
  { titre: 'Code', rendu: (d) => <strong>{d.code}</strong> },
  { titre: 'Date', rendu: (d) => d.date },
  { titre: 'Lot', rendu: (d) => d.lot },
  { titre: 'Aliment', rendu: (d) => d.aliment },
  { titre: 'Quantité', nombre: true, rendu: (d) => d.quantite },
  { titre: 'Observations', rendu: (d) => d.observations },
];

interface ProprietesDistributions {
  distributions: LigneDistribution[];
  nombre: number;
  /** Asks the core for the next page; absent once every distribution is shown. */
  afficherPlus?: () => void;
}

/** "Rations distribuées (N)": the newest first, a page at a time. */
export function PanneauDistributions({ distributions, nombre, afficherPlus }: ProprietesDistributions) {
  return (
    <section class="alimentation-panneau" aria-labelledby="titre-rations-distribuees">
      <h2 id="titre-rations-distribuees">{'Rations distribuées (' + formatNombre(nombre, 0) + ')'}</h2>
      <Tableau
        libelle="Rations distribuées"
        colonnes={colonnesDistributions}
        lignes={distributions}
        cle={(d) => d.id}
        vide={<p class="texte-secondaire">Aucune ration distribuée.</p>}
      />
      <AfficherPlus executer={afficherPlus} />
    </section>
  );
}
