import type { ComponentChildren } from 'preact';
import { useId, useLayoutEffect, useRef } from 'preact/hooks';
import { auPremierPlan, focusables } from './focus';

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

/**
 * A modal dialog that keeps the keyboard: Tab cycles through its own controls, Escape closes it wherever the
 * focus was left, and a focus lost inside it (a button disabled while its command runs, a row deleted)
 * comes back to it. Only the dialog on top reacts, so a confirmation opened over a form answers first.
 */
export function Dialogue({ legende, titre, fermer, large, children }: Proprietes) {
  const idTitre = useId();
  const boite = useRef<HTMLElement>(null);
  // The handlers are installed once; they call the latest `fermer`.
  const fermerActuel = useRef(fermer);
  fermerActuel.current = fermer;

  // Installed and removed during the commit: a Tab pressed as the dialog appears is already kept in it.
  useLayoutEffect(() => {
    const section = boite.current;
    if (!section) return undefined;
    const focusAvant = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    (section.querySelector<HTMLElement>(PREMIER_FOCUS) ?? section).focus();

    const surTouche = (evenement: KeyboardEvent) => {
      if (!auPremierPlan(section)) return;
      if (evenement.key === 'Escape') {
        // An open list of choices closes first (its field hears the key after this capture).
        if (evenement.target instanceof HTMLElement && evenement.target.getAttribute('aria-expanded') === 'true')
          return;
        evenement.preventDefault();
        evenement.stopPropagation();
        fermerActuel.current();
        return;
      }
      if (evenement.key !== 'Tab') return;
      evenement.preventDefault();
      const controles = focusables(section);
      if (controles.length === 0) {
        section.focus();
        return;
      }
      const rang = controles.indexOf(document.activeElement as HTMLElement);
      const suivant = evenement.shiftKey
        ? controles[rang <= 0 ? controles.length - 1 : rang - 1]
        : controles[rang === -1 || rang === controles.length - 1 ? 0 : rang + 1];
      suivant.focus();
    };
    // A focus that leaves the dialog (a click through, a script) or falls back on the page is taken back.
    const reprendre = () => {
      if (!auPremierPlan(section)) return;
      const actif = document.activeElement;
      if (actif === null || actif === document.body || !section.contains(actif)) section.focus();
    };
    const surFocus = (evenement: FocusEvent) => {
      if (evenement.target instanceof Node && !section.contains(evenement.target)) reprendre();
    };
    // Removing or disabling the focused control moves the focus to the page without any focus event.
    const observateur = new MutationObserver(() => queueMicrotask(reprendre));
    observateur.observe(section, { childList: true, subtree: true, attributes: true, attributeFilter: ['disabled'] });
    document.addEventListener('keydown', surTouche, true);
    document.addEventListener('focusin', surFocus, true);
    return () => {
      observateur.disconnect();
      document.removeEventListener('keydown', surTouche, true);
      document.removeEventListener('focusin', surFocus, true);
      if (focusAvant?.isConnected) focusAvant.focus();
    };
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
