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
  /**
   * Held by the screen when given (one pending deletion at a time, closed when a row is edited); else the
   * row keeps it.
   */
  demande?: { ouverte: boolean; changer: (ouverte: boolean) => void };
}

/** A row's actions ending with "Supprimer", which asks on the row itself before deleting. */
export function ConfirmationLigne({ actions, question, libelleConfirmer, supprimer, demande: tenue }: Proprietes) {
  const [propre, setPropre] = useState(false);
  const demande = tenue ? tenue.ouverte : propre;
  const setDemande = tenue ? tenue.changer : setPropre;
  const [occupe, setOccupe] = useState(false);
  if (!demande) {
    return (
      <BoutonsLigne
        actions={[
          ...actions,
          {
            libelle: 'Supprimer',
            danger: true,
            executer: () => setDemande(true),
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
