import './pilotage.css';

/** One line of a bar chart: its label, a bar of `part` (0 to 1) of the full length, and its figure. */
export function Barre({ libelle, valeur, part }: { libelle: string; valeur: string; part: number }) {
  return (
    <li class="barre">
      <span class="barre__libelle">{libelle}</span>
      <span class="barre__piste" aria-hidden="true">
        <span class="barre__remplie" style={{ width: Math.round(Math.max(0, Math.min(1, part)) * 100) + '%' }} />
      </span>
      <span class="barre__valeur">{valeur}</span>
    </li>
  );
}
