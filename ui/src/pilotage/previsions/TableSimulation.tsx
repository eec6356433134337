import { Tableau, type Colonne } from '../../core/Tableau';
import type { LigneSimulation, Scenario } from './reponses';

const VIDE =
  "Aucune donnée exploitable pour cette simulation. Vérifiez les quantités et leurs unités dans le module d'origine.";

function Valeur({ scenario }: { scenario: Scenario }) {
  if (!scenario.alerte) return <>{scenario.valeur}</>;
  return (
    <strong class="previsions-alerte" title="Stock au seuil d'alerte ou en dessous">
      {scenario.valeur + ' ⚠️'}
    </strong>
  );
}

/** One simulation's table: name (with its threshold or input), unit, reference and the three scenarios. */
export function TableSimulation({
  titre,
  premiere,
  reference,
  lignes,
}: {
  titre: string;
  premiere: string;
  reference: string;
  lignes: LigneSimulation[];
}) {
  const colonnes: Colonne<LigneSimulation>[] = [
    {
      titre: premiere,
      rendu: (l) => (
        <>
          <strong>{l.nom}</strong>
          {l.detail && <span class="texte-secondaire previsions-detail">{l.detail}</span>}
        </>
      ),
    },
    { titre: 'Unité', rendu: (l) => l.unite },
    { titre: reference, rendu: (l) => l.reference, nombre: true },
    { titre: 'Pessimiste', rendu: (l) => <Valeur scenario={l.pessimiste} />, nombre: true },
    { titre: 'Central', rendu: (l) => <Valeur scenario={l.central} />, nombre: true },
    { titre: 'Optimiste', rendu: (l) => <Valeur scenario={l.optimiste} />, nombre: true },
  ];
  return (
    <Tableau
      libelle={titre}
      colonnes={colonnes}
      lignes={lignes}
      cle={(l) => l.nom + '·' + l.unite}
      vide={<p class="texte-secondaire">{VIDE}</p>}
    />
  );
}
