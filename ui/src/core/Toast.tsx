import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import { dureeToast, texteToast, type TonToast } from './toast';

interface MessageToast {
  texte: string;
  ton: TonToast;
}

/** One toast at a time: a new message replaces the shown one and restarts its timer. */
export function useToast(): {
  message: MessageToast | null;
  afficherToast: (message: string, ton?: TonToast) => void;
} {
  const [message, setMessage] = useState<MessageToast | null>(null);
  const minuteur = useRef<number | undefined>(undefined);

  const afficherToast = useCallback((texte: string, ton: TonToast = 'succes') => {
    window.clearTimeout(minuteur.current);
    setMessage({ texte, ton });
    minuteur.current = window.setTimeout(() => setMessage(null), dureeToast(texte));
  }, []);

  useEffect(() => () => window.clearTimeout(minuteur.current), []);
  return { message, afficherToast };
}

/** The live region stays in the page so assistive tools announce each new message. */
export function Toast({ message }: { message: MessageToast | null }) {
  const classe = message === null ? 'toast toast--vide' : message.ton === 'refus' ? 'toast toast--refus' : 'toast';
  return (
    <div class={classe} role="status" aria-live="polite">
      {message === null ? null : texteToast(message.texte, message.ton)}
    </div>
  );
}
