import type { ComponentChildren } from 'preact';
import { LigneMessage } from './LigneMessage';

interface ProprietesFormulaire {
  libelleValider: string;
  valider: () => void;
  annuler: () => void;
  /** True while the command runs: the submit button waits for its answer. */
  occupe?: boolean;
  /** The refusal text of the last attempt, shown above the actions. */
  message?: string | null;
  children: ComponentChildren;
}

/** Two-column form; actions right-aligned, "Annuler" first. */
export function Formulaire({ libelleValider, valider, annuler, occupe, message, children }: ProprietesFormulaire) {
  return (
    <form
      class="formulaire"
      onSubmit={(evenement) => {
        evenement.preventDefault();
        valider();
      }}
    >
      <div class="grille-formulaire">{children}</div>
      {message && <LigneMessage ton="erreur">{message}</LigneMessage>}
      <div class="actions">
        <button type="button" class="bouton-secondaire" onClick={annuler}>
          Annuler
        </button>
        <button type="submit" class="bouton-principal" disabled={occupe}>
          {libelleValider}
        </button>
      </div>
    </form>
  );
}
