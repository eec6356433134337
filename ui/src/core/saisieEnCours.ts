import { createContext } from 'preact';
import { useContext, useId, useLayoutEffect } from 'preact/hooks';

/** How the shell learns that a form on screen holds typing not saved yet. */
export interface SuiviSaisies {
  signaler: (formulaire: string, enCours: boolean) => void;
}

export const SaisiesEnCours = createContext<SuiviSaisies>({ signaler: () => undefined });

/**
 * Tells the shell, while the calling form is on screen, whether something was typed in it. Told during the
 * commit, not after paint: a module switch right after the form closed must not find it still open.
 */
export function useSaisieEnCours(enCours: boolean): void {
  const id = useId();
  const { signaler } = useContext(SaisiesEnCours);
  useLayoutEffect(() => {
    signaler(id, enCours);
    return () => signaler(id, false);
  }, [id, enCours, signaler]);
}
