import { useState } from 'preact/hooks';
import type { TonMessage } from './LigneMessage';
import { appeler } from './passerelle';
import { useSaisie } from './saisie';

export interface MessageRegistre {
  texte: string;
  ton: TonMessage;
}

export interface FormulaireRegistre<T extends Record<string, string>> {
  champs: T;
  modifier: (champ: keyof T) => (valeur: string) => void;
  /** The key (`id`, `code`, `matricule`) of the record being edited; null for a new one. */
  edite: string | null;
  /** Loads a record into the form and clears the message. */
  editer: (cle: string, valeurs: T) => void;
  /** Empties the form, leaves edit mode and clears the message. */
  vider: () => void;
  message: MessageRegistre | null;
  setMessage: (message: MessageRegistre | null) => void;
  /** True while the command runs: the submit button waits for its answer. */
  occupe: boolean;
  /** True while the fields differ from what the form last started from: typing not saved yet. */
  enCours: boolean;
  /**
   * Runs a command answering `message`; the list is asked again whatever the answer, so that the table
   * always shows what is stored. On success the form takes `apres(champs)` (empty by default) and leaves
   * edit mode; a refusal keeps what was typed. Answers the refusal, or null once saved.
   */
  envoyer: (commande: string, args: Record<string, unknown>, apres?: (champs: T) => T) => Promise<string | null>;
  /** Deletes a record by its `id`; the form empties when it held that record. The message says how it went. */
  supprimer: (commande: string, id: string) => Promise<void>;
}

/** The form of a register drawn in the page (not in a dialog): creation, edition, status line. */
/** True when two sets of form texts differ in a field. */
function differents<T extends Record<string, string>>(a: T, b: T): boolean {
  return Object.keys({ ...a, ...b }).some((cle) => (a[cle] ?? '') !== (b[cle] ?? ''));
}

export function useFormulaireRegistre<T extends Record<string, string>>(
  vide: T,
  recharger: () => Promise<void>,
): FormulaireRegistre<T> {
  const { champs, setChamps: remplir, modifier } = useSaisie(vide);
  // What the form last started from (empty, a record loaded, what a save left): typing is what differs.
  const [depart, setDepart] = useState(vide);
  const setChamps = (valeurs: T) => {
    remplir(valeurs);
    setDepart(valeurs);
  };
  const [edite, setEdite] = useState<string | null>(null);
  const [message, setMessage] = useState<MessageRegistre | null>(null);
  const [occupe, setOccupe] = useState(false);
  async function envoyer(commande: string, args: Record<string, unknown>, apres: (champs: T) => T = () => vide) {
    setOccupe(true);
    const reponse = await appeler<{ message: string }>(commande, args);
    await recharger();
    setOccupe(false);
    if (!reponse.ok) {
      setMessage({ texte: reponse.erreur, ton: 'erreur' });
      return reponse.erreur;
    }
    setChamps(apres(champs));
    setEdite(null);
    setMessage({ texte: reponse.message, ton: 'succes' });
    return null;
  }
  async function supprimer(commande: string, id: string) {
    const reponse = await appeler<{ message: string }>(commande, { id });
    await recharger();
    if (!reponse.ok) {
      setMessage({ texte: reponse.erreur, ton: 'erreur' });
      return;
    }
    if (edite === id) {
      setEdite(null);
      setChamps(vide);
    }
    setMessage({ texte: reponse.message, ton: 'succes' });
  }
  return {
    supprimer,
    champs,
    modifier,
    edite,
    editer: (cle, valeurs) => {
      setEdite(cle);
      setChamps(valeurs);
      setMessage(null);
    },
    vider: () => {
      setEdite(null);
      setChamps(vide);
      setMessage(null);
    },
    message,
    setMessage,
    occupe,
    enCours: differents(champs, depart),
    envoyer,
  };
}
