import { useState } from 'preact/hooks';

/** A registry form's texts, starting from the record (or the core's defaults) and changed field by field. */
export function useChamps<T extends object>(
  depart: T,
): { champs: T; modifier: (champ: keyof T) => (valeur: string) => void } {
  const [champs, setChamps] = useState(depart);
  const modifier = (champ: keyof T) => (valeur: string) => setChamps((avant) => ({ ...avant, [champ]: valeur }));
  return { champs, modifier };
}
