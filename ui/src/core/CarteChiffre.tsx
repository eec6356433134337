import type { ComponentChildren } from 'preact';

type Ton = 'normal' | 'succes' | 'alerte' | 'urgent';

interface Proprietes {
  libelle: string;
  valeur: ComponentChildren;
  detail?: ComponentChildren;
  ton?: Ton;
  /** Colours of its own instead of the white card (a priority's colours, see priorites.ts). */
  classe?: string;
}

/** One figure with its caption and an optional small line below. */
export function CarteChiffre({ libelle, valeur, detail, ton = 'normal', classe }: Proprietes) {
  return (
    <article class={'carte-chiffre carte-chiffre--' + ton + (classe ? ' ' + classe : '')}>
      <h3 class="carte-chiffre__libelle">{libelle}</h3>
      <p class="carte-chiffre__valeur">{valeur}</p>
      {detail !== undefined && <p class="carte-chiffre__detail">{detail}</p>}
    </article>
  );
}
