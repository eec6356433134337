import { formatNombre } from './formats';
import { useState } from 'preact/hooks';

/** Rows the core is asked for at first, and added by each "Afficher plus". */
export const TAILLE_PAGE = 200;

/** The number of rows a paged list asks the core for, and what asks for the next page. */
export function usePages() {
  const [limite, setLimite] = useState(TAILLE_PAGE);
  /** The next page's action while `affichees` rows of `total` are shown; nothing once all are. */
  const suite = (affichees: number, total: number) =>
    affichees < total ? () => setLimite(limite + TAILLE_PAGE) : undefined;
  return { limite, suite };
}

/** Under a list answered a page at a time: asks the core for the next page. Absent once all is shown. */
export function AfficherPlus({ executer }: { executer?: () => void }) {
  if (!executer) return null;
  return (
    <button type="button" class="bouton-secondaire afficher-plus" onClick={executer}>
      Afficher plus
    </button>
  );
}

/** Under a page of a longer list: how many rows of the list are shown, then "Afficher plus". */
export function SuitePage({ affichees, total, executer }: { affichees: number; total: number; executer?: () => void }) {
  if (!executer) return null;
  return (
    <div class="suite-page">
      <p class="texte-secondaire">{formatNombre(affichees) + ' sur ' + formatNombre(total)}</p>
      <AfficherPlus executer={executer} />
    </div>
  );
}
