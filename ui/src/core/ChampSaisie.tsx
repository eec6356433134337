import { useId } from 'preact/hooks';

interface Proprietes {
  libelle: string;
  valeur: string;
  modifier: (valeur: string) => void;
  /** "text" (default), "number" or "date". */
  type?: 'text' | 'number' | 'date';
  placeholder?: string;
  requis?: boolean;
  desactive?: boolean;
  min?: number;
  max?: number;
  /** Granularity of a number field, e.g. 0.01; "any" for any decimal. */
  pas?: number | 'any';
  pleineLargeur?: boolean;
  /** Called when the field loses focus (a setting saved on leaving the field). */
  quitter?: () => void;
}

/** A labelled input of any kind, for forms that need more than a plain text (dates, numbers, hints). */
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
}: Proprietes) {
  const id = useId();
  return (
    <div class={pleineLargeur ? 'champ champ--pleine-largeur' : 'champ'}>
      <label for={id}>{libelle}</label>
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
    </div>
  );
}
