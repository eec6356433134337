import type { ComponentChildren } from 'preact';

type Ton = 'normal' | 'succes' | 'alerte' | 'urgent';

interface Proprietes {
  libelle: string;
  valeur: ComponentChildren;
  detail?: ComponentChildren;
  ton?: Ton;
}

/** One figure with its caption and an optional small line below. */
export function CarteChiffre({ libelle, valeur, detail, ton = 'normal' }: Proprietes) {
  return (
    <article class={'carte-chiffre carte-chiffre--' + ton}>
      <h3 class="carte-chiffre__libelle">{libelle}</h3>
      <p class="carte-chiffre__valeur">{valeur}</p>
      {detail !== undefined && <p class="carte-chiffre__detail">{detail}</p>}
    </article>
  );
}
