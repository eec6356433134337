import type { ComponentChildren } from 'preact';
import { useState } from 'preact/hooks';
import { LigneMessage } from './LigneMessage';
import { useSaisieEnCours } from './saisieEnCours';

interface ProprietesFormulaire {
  libelleValider: string;
  valider: () => void;
  /** Absent: no cancel button (a form of the page that has nothing to leave). */
  annuler?: () => void;
  /** "Annuler" unless given ("Annuler la modification"). */
  libelleAnnuler?: string;
  /** True while the command runs: the submit button waits for its answer. */
  occupe?: boolean;
  /** The refusal text of the last attempt, shown above the actions. */
  message?: string | null;
  /** The submit button is locked while the form lacks what it acts on (no batch to sell from). */
  bloque?: boolean;
  /**
   * Whether the form holds typing not saved yet, for a form that stays on screen once saved (the registers
   * drawn in the page); without it, anything typed since the form opened counts.
   */
  enCours?: boolean;
  children: ComponentChildren;
}

/**
 * Two-column form; actions right-aligned, "Annuler" first. The browser engine checks nothing (noValidate):
 * every refusal is the core's, in French. Once something is typed, the shell asks before a module switch
 * throws it away.
 */
export function Formulaire({
  libelleValider,
  valider,
  annuler,
  libelleAnnuler = 'Annuler',
  occupe,
  message,
  bloque,
  enCours,
  children,
}: ProprietesFormulaire) {
  const [modifie, setModifie] = useState(false);
  useSaisieEnCours(enCours ?? modifie);
  return (
    <form
      class="formulaire"
      noValidate
      onInput={() => setModifie(true)}
      onChange={() => setModifie(true)}
      onSubmit={(evenement) => {
        evenement.preventDefault();
        valider();
      }}
    >
      <div class="grille-formulaire">{children}</div>
      {message && <LigneMessage ton="erreur">{message}</LigneMessage>}
      <div class="actions">
        {annuler && (
          <button type="button" class="bouton-secondaire" onClick={annuler}>
            {libelleAnnuler}
          </button>
        )}
        <button type="submit" class="bouton-principal" disabled={occupe || bloque}>
          {libelleValider}
        </button>
      </div>
    </form>
  );
}
