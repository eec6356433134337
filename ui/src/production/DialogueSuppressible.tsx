import type { ComponentChildren } from 'preact';
import { useState } from 'preact/hooks';
import { Confirmation } from '../core/Confirmation';
import { Dialogue } from '../core/Dialogue';
import { LigneMessage } from '../core/LigneMessage';
import { appeler } from '../core/passerelle';

/** A record listed in the dialog, with the question that names it before it goes. */
export interface LigneSuppressible {
  id: string;
  code: string;
  question: string;
}

interface Proprietes<L extends LigneSuppressible> {
  legende: string;
  titre: string;
  fermer: () => void;
  /** The refusal of the dialog's query. */
  erreur: string | null;
  /** The deletion command, called with the record's `id`. */
  commande: string;
  /** Words before the bold code in the confirmation, e.g. "Le relevé ". */
  debut: string;
  /** What follows the code in bold. */
  libelle: (ligne: L) => string;
  /** After a deletion: the screen's message and its figures read again. */
  supprime: (message: string) => void;
  refuse: (message: string) => void;
  /** Reads the dialog's list again after a deletion. */
  recharger: () => Promise<void>;
  /** The dialog's body, given the way to ask for a record's deletion. */
  children: (demander: (ligne: L) => void) => ComponentChildren;
}

/**
 * A dialog listing records that may be deleted one by one: the confirmation takes its place while it is
 * asked, and the dialog comes back with its list read again.
 */
export function DialogueSuppressible<L extends LigneSuppressible>(proprietes: Proprietes<L>) {
  const { legende, titre, fermer, erreur, commande, debut, libelle, supprime, refuse, recharger, children } =
    proprietes;
  const [aSupprimer, setASupprimer] = useState<L | null>(null);
  const [occupe, setOccupe] = useState(false);

  async function supprimer(ligne: L) {
    setOccupe(true);
    const reponse = await appeler<{ message: string }>(commande, { id: ligne.id });
    setOccupe(false);
    setASupprimer(null);
    if (reponse.ok) {
      supprime(reponse.message);
      void recharger();
    } else {
      refuse(reponse.erreur);
    }
  }

  if (aSupprimer) {
    return (
      <Confirmation
        titre={aSupprimer.question}
        debut={debut}
        code={aSupprimer.code}
        libelle={libelle(aSupprimer)}
        annuler={() => setASupprimer(null)}
        confirmer={() => void supprimer(aSupprimer)}
        occupe={occupe}
      />
    );
  }
  return (
    <Dialogue legende={legende} titre={titre} fermer={fermer} large>
      {erreur && <LigneMessage ton="erreur">{erreur}</LigneMessage>}
      {children(setASupprimer)}
      <div class="actions">
        <button type="button" class="bouton-secondaire" onClick={fermer}>
          Fermer
        </button>
      </div>
    </Dialogue>
  );
}
