import { useState } from 'preact/hooks';
import { BoutonsLigne, type ActionLigne } from './BoutonsLigne';

interface Proprietes {
  /** The row's actions before "Supprimer" (usually "Modifier"). */
  actions: readonly ActionLigne[];
  /** Asked on the row itself: "Confirmer la suppression ?", or nothing when the button says it. */
  question?: string;
  libelleConfirmer: string;
  /** Called once confirmed; the row's buttons are locked while it runs. */
  supprimer: () => Promise<unknown>;
  /** Called when the confirmation opens (an edit in progress closes its pending deletion the other way). */
  ouverte?: () => void;
}

/** A row's actions ending with "Supprimer", which asks on the row itself before deleting. */
export function ConfirmationLigne({ actions, question, libelleConfirmer, supprimer, ouverte }: Proprietes) {
  const [demande, setDemande] = useState(false);
  const [occupe, setOccupe] = useState(false);
  if (!demande) {
    return (
      <BoutonsLigne
        actions={[
          ...actions,
          {
            libelle: 'Supprimer',
            danger: true,
            executer: () => {
              setDemande(true);
              ouverte?.();
            },
          },
        ]}
      />
    );
  }
  return (
    <div class="actions-ligne">
      {question && <span class="actions-ligne__question">{question}</span>}
      <BoutonsLigne
        actions={[
          {
            libelle: libelleConfirmer,
            danger: true,
            desactive: occupe,
            executer: () => {
              setOccupe(true);
              void supprimer().finally(() => {
                setOccupe(false);
                setDemande(false);
              });
            },
          },
          { libelle: 'Annuler', executer: () => setDemande(false) },
        ]}
      />
    </div>
  );
}
