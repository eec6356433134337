import { useEffect, useRef } from 'preact/hooks';
import type { Intention } from './ecran';

/**
 * Opens, once, the form a screen was opened for (ProprietesEcran.intention) when its first rows arrive: the
 * new-record form, or the edit form of the row of that id. Another screen sends the newest records, which
 * the first page holds; a record no longer there opens nothing.
 */
export function useIntention<L extends { id: string }>(
  intention: Intention | undefined,
  lignes: readonly L[] | undefined,
  ouvrir: { nouveau: () => void; modifier: (ligne: L) => void },
): void {
  const faite = useRef(false);
  useEffect(() => {
    if (faite.current || !intention || !lignes) return;
    faite.current = true;
    if (intention.genre === 'nouveau') {
      ouvrir.nouveau();
      return;
    }
    const ligne = lignes.find((candidate) => candidate.id === intention.id);
    if (ligne) ouvrir.modifier(ligne);
  }, [intention, lignes]);
}
