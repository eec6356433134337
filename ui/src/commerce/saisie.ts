import { useState } from 'preact/hooks';

export interface Saisie<C extends string> {
  /** The fields as typed. */
  saisie: Record<C, string>;
  /** The change handler of one field. */
  modifier: (champ: C) => (valeur: string) => void;
}

/** A form's typed texts, starting from each field of the record or of the defaults ("" when absent). */
export function useSaisie<C extends string>(
  source: Readonly<Record<string, unknown>>,
  champs: readonly C[],
): Saisie<C> {
  const [saisie, setSaisie] = useState(() => {
    const textes = {} as Record<C, string>;
    for (const champ of champs) {
      const valeur = source[champ];
      textes[champ] = valeur === undefined || valeur === null ? '' : String(valeur);
    }
    return textes;
  });
  const modifier = (champ: C) => (valeur: string) => setSaisie((avant) => ({ ...avant, [champ]: valeur }));
  return { saisie, modifier };
}
