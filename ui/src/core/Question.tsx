import type { ComponentChildren } from 'preact';
import { Dialogue } from './Dialogue';
import { LigneMessage } from './LigneMessage';

interface Proprietes {
  /** The caption above the title; "CONFIRMATION" unless a module names its own. */
  legende?: string;
  titre: string;
  /** The sentence that says what the answer changes. */
  children: ComponentChildren;
  /** The safe answer, drawn first: "Annuler". */
  libelleNon: string;
  libelleOui: string;
  non: () => void;
  oui: () => void;
  /** The yes button in red (a deletion, a loss of typing). */
  danger?: boolean;
  occupe?: boolean;
  message?: string | null;
}

/** A yes/no question of the application itself (never the engine's confirm); closing it answers no. */
export function Question({
  legende = 'CONFIRMATION',
  titre,
  children,
  libelleNon,
  libelleOui,
  non,
  oui,
  danger,
  occupe,
  message,
}: Proprietes) {
  return (
    <Dialogue legende={legende} titre={titre} fermer={non}>
      <p class="confirmation__phrase">{children}</p>
      {message && <LigneMessage ton="erreur">{message}</LigneMessage>}
      <div class="actions">
        <button type="button" class="bouton-secondaire" onClick={non}>
          {libelleNon}
        </button>
        <button type="button" class={danger ? 'bouton-danger' : 'bouton-principal'} onClick={oui} disabled={occupe}>
          {libelleOui}
        </button>
      </div>
    </Dialogue>
  );
}
