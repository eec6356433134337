import type { ComponentChildren } from 'preact';
import { Dialogue } from './Dialogue';

interface Proprietes {
  titre: string;
  children: ComponentChildren;
  fermer: () => void;
}

/** A message box of the application itself (never the engine's alert): one sentence and "OK". */
export function Avis({ titre, children, fermer }: Proprietes) {
  return (
    <Dialogue legende="NIVOKA" titre={titre} fermer={fermer}>
      <p class="confirmation__phrase">{children}</p>
      <div class="actions">
        <button type="button" class="bouton-principal" onClick={fermer}>
          OK
        </button>
      </div>
    </Dialogue>
  );
}
