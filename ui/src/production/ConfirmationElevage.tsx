import type { ComponentChildren } from 'preact';
import { Dialogue } from '../core/Dialogue';

interface Proprietes {
  legende: string;
  titre: string;
  /** The sentence that names what goes. */
  children: ComponentChildren;
  libelleConfirmer: string;
  annuler: () => void;
  confirmer: () => void;
  occupe: boolean;
}

/** A pond's or a batch's deletion: the core counts again what points to it when it is confirmed. */
export function ConfirmationElevage({
  legende,
  titre,
  children,
  libelleConfirmer,
  annuler,
  confirmer,
  occupe,
}: Proprietes) {
  return (
    <Dialogue legende={legende} titre={titre} fermer={annuler}>
      <p class="confirmation__phrase">{children}</p>
      <div class="actions">
        <button type="button" class="bouton-secondaire" onClick={annuler}>
          Annuler
        </button>
        <button type="button" class="bouton-danger" onClick={confirmer} disabled={occupe}>
          {libelleConfirmer}
        </button>
      </div>
    </Dialogue>
  );
}
