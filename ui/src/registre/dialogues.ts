import { useState } from 'preact/hooks';
import { appeler } from '../core/passerelle';
import { annonce, type TonToast } from '../core/toast';

export interface DialoguesListe<D> {
  /** The open form or confirmation; null when none. */
  dialogue: D | null;
  ouvrir: (dialogue: D) => void;
  fermer: () => void;
  /** After a command: closes, shows the core's message and reads the list again. */
  termine: (message: string, ton?: TonToast) => void;
  /** True while a confirmed deletion runs. */
  occupe: boolean;
  supprimer: (id: string) => Promise<void>;
}

/**
 * The dialogs of a registry list. A confirmed deletion is checked again by the core against what still
 * points to the record: a refusal closes the confirmation too, and the toast says why (the core's text).
 */
export function useDialoguesListe<D>(
  commandeSuppression: string,
  afficherToast: (message: string, ton?: TonToast) => void,
  recharger: () => Promise<void>,
): DialoguesListe<D> {
  const [dialogue, setDialogue] = useState<D | null>(null);
  const [occupe, setOccupe] = useState(false);
  const termine = (message: string, ton?: TonToast) => {
    setDialogue(null);
    afficherToast(message, ton);
    void recharger();
  };
  async function supprimer(id: string) {
    setOccupe(true);
    const reponse = await appeler<{ message: string }>(commandeSuppression, { id });
    setOccupe(false);
    termine(...annonce(reponse));
  }
  return { dialogue, ouvrir: setDialogue, fermer: () => setDialogue(null), termine, occupe, supprimer };
}
