import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import { dureeToast } from './toast';

/** One toast at a time: a new message replaces the shown one and restarts its timer. */
export function useToast(): { message: string | null; afficherToast: (message: string) => void } {
  const [message, setMessage] = useState<string | null>(null);
  const minuteur = useRef<number | undefined>(undefined);

  const afficherToast = useCallback((texte: string) => {
    window.clearTimeout(minuteur.current);
    setMessage(texte);
    minuteur.current = window.setTimeout(() => setMessage(null), dureeToast(texte));
  }, []);

  useEffect(() => () => window.clearTimeout(minuteur.current), []);
  return { message, afficherToast };
}

/** The live region stays in the page so assistive tools announce each new message. */
export function Toast({ message }: { message: string | null }) {
  return (
    <div class={message === null ? 'toast toast--vide' : 'toast'} role="status" aria-live="polite">
      {message === null ? null : '✓ ' + message}
    </div>
  );
}
