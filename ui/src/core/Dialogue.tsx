import type { ComponentChildren } from 'preact';
import { useEffect, useId, useRef } from 'preact/hooks';

interface Proprietes {
  /** Small orange caption above the title, e.g. "CONFIGURATION". */
  legende: string;
  titre: string;
  /** Closes without saving: "×", Escape and a press on the backdrop all come here. */
  fermer: () => void;
  large?: boolean;
  children: ComponentChildren;
}

// The first field, else the first action (for a confirmation: "Annuler", the safe choice).
const PREMIER_FOCUS = 'input, select, textarea, .dialogue__corps button';

export function Dialogue({ legende, titre, fermer, large, children }: Proprietes) {
  const idTitre = useId();
  const boite = useRef<HTMLElement>(null);

  useEffect(() => {
    const focusAvant = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    const cible = boite.current?.querySelector<HTMLElement>(PREMIER_FOCUS) ?? boite.current;
    cible?.focus();
    return () => focusAvant?.focus();
  }, []);

  return (
    <div
      class="dialogue-fond"
      onMouseDown={(evenement) => {
        // Only a press that starts on the backdrop itself: a text selection dragged out of a field must not close.
        if (evenement.target === evenement.currentTarget) fermer();
      }}
    >
      <section
        ref={boite}
        class={large ? 'dialogue dialogue--large' : 'dialogue'}
        role="dialog"
        aria-modal="true"
        aria-labelledby={idTitre}
        tabIndex={-1}
        onKeyDown={(evenement) => {
          if (evenement.key === 'Escape') fermer();
        }}
      >
        <header class="dialogue__en-tete">
          <div>
            <p class="legende">{legende}</p>
            <h2 id={idTitre}>{titre}</h2>
          </div>
          <button type="button" class="bouton-fermer" aria-label="Fermer" onClick={fermer}>
            ×
          </button>
        </header>
        <div class="dialogue__corps">{children}</div>
      </section>
    </div>
  );
}
