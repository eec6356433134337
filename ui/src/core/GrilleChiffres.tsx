import type { ComponentChildren } from 'preact';

/** A row of figure cards (CarteChiffre), wrapping on narrow windows. */
export function GrilleChiffres({ children }: { children: ComponentChildren }) {
  return <section class="grille-chiffres">{children}</section>;
}
