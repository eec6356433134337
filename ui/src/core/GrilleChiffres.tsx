import type { ComponentChildren } from 'preact';

/** A row of figure cards (CarteChiffre), wrapping on narrow windows; `libelle` names the group for assistive tools. */
export function GrilleChiffres({ children, libelle }: { children: ComponentChildren; libelle?: string }) {
  return (
    <section class="grille-chiffres" role={libelle ? 'group' : undefined} aria-label={libelle}>
      {children}
    </section>
  );
}
