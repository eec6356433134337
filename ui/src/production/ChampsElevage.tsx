// Form fields the pond and batch forms need beyond the shared ones: a multi-line text, a read-only
// figure, a text with suggestions, and a choice whose options (or itself) may be unavailable.

import { useId } from 'preact/hooks';

interface ProprietesBase {
  libelle: string;
  pleineLargeur?: boolean;
}

function classe(pleineLargeur?: boolean): string {
  return pleineLargeur ? 'champ champ--pleine-largeur' : 'champ';
}

export function ChampZoneTexte({
  libelle,
  valeur,
  modifier,
  placeholder,
}: ProprietesBase & { valeur: string; modifier: (valeur: string) => void; placeholder?: string }) {
  const id = useId();
  return (
    <div class={classe(true)}>
      <label for={id}>{libelle}</label>
      <textarea
        id={id}
        rows={3}
        value={valeur}
        placeholder={placeholder}
        onInput={(e) => modifier(e.currentTarget.value)}
      />
    </div>
  );
}

/** A figure computed from the other fields, shown where a field would be. */
export function ChampLecture({ libelle, valeur, pleineLargeur }: ProprietesBase & { valeur: string }) {
  const id = useId();
  return (
    <div class={classe(pleineLargeur)}>
      <label for={id}>{libelle}</label>
      <output id={id} class="elevage-lecture">
        {valeur || '—'}
      </output>
    </div>
  );
}

/** A free text with proposals (strains, staff names); any other text may be typed. */
export function ChampSuggestions({
  libelle,
  valeur,
  modifier,
  suggestions,
  placeholder,
}: ProprietesBase & {
  valeur: string;
  modifier: (valeur: string) => void;
  suggestions: readonly string[];
  placeholder?: string;
}) {
  const id = useId();
  const idListe = useId();
  return (
    <div class={classe(false)}>
      <label for={id}>{libelle}</label>
      <input
        id={id}
        type="text"
        list={idListe}
        value={valeur}
        placeholder={placeholder}
        onInput={(e) => modifier(e.currentTarget.value)}
      />
      <datalist id={idListe}>
        {suggestions.map((suggestion) => (
          <option key={suggestion} value={suggestion} />
        ))}
      </datalist>
    </div>
  );
}

export interface Option {
  valeur: string;
  libelle: string;
  /** Shown but not selectable (a pond in its drying period). */
  indisponible?: boolean;
}

/** A choice between values shown by their labels, where some options or the whole field may be locked. */
export function ChampSelection({
  libelle,
  valeur,
  modifier,
  options,
  desactive,
  pleineLargeur,
}: ProprietesBase & {
  valeur: string;
  modifier: (valeur: string) => void;
  options: readonly Option[];
  desactive?: boolean;
}) {
  const id = useId();
  return (
    <div class={classe(pleineLargeur)}>
      <label for={id}>{libelle}</label>
      <select id={id} value={valeur} disabled={desactive} onChange={(e) => modifier(e.currentTarget.value)}>
        {options.map((option) => (
          <option key={option.valeur} value={option.valeur} disabled={option.indisponible}>
            {option.libelle}
          </option>
        ))}
      </select>
    </div>
  );
}
