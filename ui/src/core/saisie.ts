import { useState } from 'preact/hooks';

/** A form's fields as texts, as the inputs hold them; the core converts and checks them. */
export type Textes<T extends object, K extends keyof T> = { [C in K]: string };

/** The texts a form starts from for some fields of a record or of the core's defaults ("" when absent). */
export function textes<C extends string>(
  source: Readonly<Record<string, unknown>>,
  champs: readonly C[],
): Record<C, string> {
  const resultat = {} as Record<C, string>;
  for (const champ of champs) {
    const valeur = source[champ];
    resultat[champ] = valeur === undefined || valeur === null ? '' : String(valeur);
  }
  return resultat;
}

/**
 * A form's typed texts, starting from the record (or the core's defaults) and changed field by field;
 * `setChamps` changes several at once (a species that proposes its target weight).
 */
export function useSaisie<T extends object>(depart: T) {
  const [champs, setChamps] = useState(depart);
  const modifier = (champ: keyof T) => (valeur: string) => setChamps((avant) => ({ ...avant, [champ]: valeur }));
  return { champs, setChamps, modifier };
}
