import type { ComponentChildren } from 'preact';
import { Question } from '../core/Question';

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
    <Question
      legende={legende}
      titre={titre}
      libelleNon="Annuler"
      libelleOui={libelleConfirmer}
      non={annuler}
      oui={confirmer}
      danger
      occupe={occupe}
    >
      {children}
    </Question>
  );
}
