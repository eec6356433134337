// What the breeding screens share: the figure cards' and the screen message's shapes, and the hook of
// their dialogs. Every text here comes formatted from the core.

import { useState } from 'preact/hooks';
import { appeler } from '../core/passerelle';

/** A figure card: its value and the small line below. */
export interface Carte {
  valeur: string;
  detail: string;
}

/** A message of the screen: a result or a refusal. */
export interface Message {
  texte: string;
  ton: 'succes' | 'erreur';
}

/** What the pond and batch screens share: the open dialog, the screen's message, a confirmed deletion. */
export function useEcranElevage<D>(recharger: () => Promise<void>) {
  const [dialogue, setDialogue] = useState<D | null>(null);
  const [message, setMessage] = useState<Message | null>(null);
  const [occupe, setOccupe] = useState(false);
  const fermer = () => setDialogue(null);
  const reussi = (texte: string) => {
    setDialogue(null);
    setMessage({ texte, ton: 'succes' });
    void recharger();
  };
  const refuse = (texte: string) => setMessage({ texte, ton: 'erreur' });
  // The core counts again what points to the record: any answer closes the confirmation.
  async function supprimer(commande: string, id: string) {
    setOccupe(true);
    const reponse = await appeler<{ message: string }>(commande, { id });
    setOccupe(false);
    if (reponse.ok) {
      reussi(reponse.message);
    } else {
      setDialogue(null);
      refuse(reponse.erreur);
    }
  }
  return { dialogue, setDialogue, message, setMessage, occupe, fermer, reussi, refuse, supprimer };
}
