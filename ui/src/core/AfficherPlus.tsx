import { formatNombre } from './formats';
import { useState } from 'preact/hooks';

/**
 * The number of rows a paged list asks the core for, and what asks for the next page. The first request
 * names none: the core answers its own page, and each "Afficher plus" asks for one such page more.
 */
export function usePages() {
  const [limite, setLimite] = useState<number | undefined>(undefined);
  const [taillePage, setTaillePage] = useState(0);
  /** The next page's action while `affichees` rows of `total` are shown; nothing once all are. */
  const suite = (affichees: number, total: number) => {
    if (affichees >= total) return undefined;
    return () => {
      const page = taillePage || affichees;
      setTaillePage(page);
      setLimite(affichees + page);
    };
  };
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
