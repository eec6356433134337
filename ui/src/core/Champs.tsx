// The form fields of every screen. Each one binds its visible label to its input, holds its value as the
// text typed (the core converts and checks it) and takes one cell of the form's two-column grid, or the
// whole row.

import type { ComponentChildren } from 'preact';
import { useId } from 'preact/hooks';

/** One choice of a list whose stored value differs from what it shows ("" shown "Non renseignée"). */
export interface Choix {
  valeur: string;
  libelle: string;
  /** Shown but not selectable (a pond in its drying period). */
  indisponible?: boolean;
}

interface ProprietesBase {
  libelle: string;
  pleineLargeur?: boolean;
}

interface ProprietesValeur extends ProprietesBase {
  valeur: string;
  modifier: (valeur: string) => void;
}

/** A field's cell: its label, then the control drawn with the identifier the label points to. */
function Champ({ libelle, pleineLargeur, controle }: ProprietesBase & { controle: (id: string) => ComponentChildren }) {
  const id = useId();
  return (
    <div class={pleineLargeur ? 'champ champ--pleine-largeur' : 'champ'}>
      <label for={id}>{libelle}</label>
      {controle(id)}
    </div>
  );
}

/** A labelled input: a text, a number or a date, with a hint, locked, or saved on leaving it. */
export function ChampSaisie({
  libelle,
  valeur,
  modifier,
  type = 'text',
  placeholder,
  requis,
  desactive,
  min,
  max,
  pas,
  pleineLargeur,
  quitter,
}: ProprietesValeur & {
  /** "text" (default), "number" or "date". */
  type?: 'text' | 'number' | 'date';
  placeholder?: string;
  requis?: boolean;
  desactive?: boolean;
  min?: number;
  max?: number;
  /** Granularity of a number field, e.g. 0.01; "any" for any decimal. */
  pas?: number | 'any';
  /** Called when the field loses focus (a setting saved on leaving the field). */
  quitter?: () => void;
}) {
  return (
    <Champ
      libelle={libelle}
      pleineLargeur={pleineLargeur}
      controle={(id) => (
        <input
          id={id}
          // Preact's input types are split by kind; the attributes used here are valid for all three.
          type={type as 'text'}
          value={valeur}
          placeholder={placeholder}
          required={requis}
          disabled={desactive}
          min={min}
          max={max}
          step={pas}
          onInput={(e) => modifier(e.currentTarget.value)}
          onBlur={quitter}
        />
      )}
    />
  );
}

/**
 * A labelled choice between values shown by their labels, as the core answers them in display order; a
 * plain text stands for a choice shown as it is stored. Some options, or the whole field, may be locked.
 */
export function ChampListe({
  libelle,
  valeur,
  modifier,
  choix,
  requis,
  desactive,
  pleineLargeur,
}: ProprietesValeur & {
  choix: readonly (string | Choix)[];
  /** An empty value cannot be submitted (a first choice "Sélectionner…" with the value ""). */
  requis?: boolean;
  desactive?: boolean;
}) {
  const proposes: Choix[] = choix.map((option) =>
    typeof option === 'string' ? { valeur: option, libelle: option } : option,
  );
  // A stored value outside the list stays visible rather than being silently replaced.
  const options = proposes.some((option) => option.valeur === valeur)
    ? proposes
    : [{ valeur, libelle: valeur }, ...proposes];
  return (
    <Champ
      libelle={libelle}
      pleineLargeur={pleineLargeur}
      controle={(id) => (
        <select
          id={id}
          value={valeur}
          required={requis}
          disabled={desactive}
          onChange={(e) => modifier(e.currentTarget.value)}
        >
          {options.map((option) => (
            <option key={option.valeur} value={option.valeur} disabled={option.indisponible}>
              {option.libelle}
            </option>
          ))}
        </select>
      )}
    />
  );
}

/** A free text with proposals (strains, staff names, causes); any other text may be typed. */
export function ChampSuggestions({
  libelle,
  valeur,
  modifier,
  suggestions,
  placeholder,
}: ProprietesValeur & { suggestions: readonly string[]; placeholder?: string }) {
  const idListe = useId();
  return (
    <Champ
      libelle={libelle}
      controle={(id) => (
        <>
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
        </>
      )}
    />
  );
}

/** A multi-line text, over the whole row. */
export function ChampZoneTexte({
  libelle,
  valeur,
  modifier,
  placeholder,
}: ProprietesValeur & { placeholder?: string }) {
  return (
    <Champ
      libelle={libelle}
      pleineLargeur
      controle={(id) => (
        <textarea
          id={id}
          rows={3}
          value={valeur}
          placeholder={placeholder}
          onInput={(e) => modifier(e.currentTarget.value)}
        />
      )}
    />
  );
}

/** A figure computed from the other fields, shown where a field would be. */
export function ChampLecture({ libelle, valeur, pleineLargeur }: ProprietesBase & { valeur: string }) {
  return (
    <Champ
      libelle={libelle}
      pleineLargeur={pleineLargeur}
      controle={(id) => (
        <output id={id} class="champ-lecture">
          {valeur || '—'}
        </output>
      )}
    />
  );
}

/** A yes/no choice, its label after the box, over the whole row. */
export function ChampCase({
  libelle,
  coche,
  modifier,
}: {
  libelle: string;
  coche: boolean;
  modifier: (coche: boolean) => void;
}) {
  const id = useId();
  return (
    <div class="champ champ--pleine-largeur champ-case">
      <input id={id} type="checkbox" checked={coche} onChange={(e) => modifier(e.currentTarget.checked)} />
      <label for={id}>{libelle}</label>
    </div>
  );
}
