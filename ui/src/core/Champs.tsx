// The form fields of every screen. Each one binds its visible label to its input, holds its value as the
// text typed (the core converts and checks it) and takes one cell of the form's two-column grid, or the
// whole row. None asks the browser engine to check anything: its refusals are neither French nor the
// product's.

import type { ComponentChildren } from 'preact';
import { useEffect, useId, useRef, useState } from 'preact/hooks';
import { Calendrier } from './Calendrier';
import { dateAffichee, grouperDate, jourEnTexte } from './dates';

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
export function Champ({
  libelle,
  pleineLargeur,
  aide,
  controle,
}: ProprietesBase & { aide?: string; controle: (id: string) => ComponentChildren }) {
  const id = useId();
  return (
    <div class={pleineLargeur ? 'champ champ--pleine-largeur' : 'champ'}>
      <label for={id}>{libelle}</label>
      {controle(id)}
      {aide && <span class="champ-aide">{aide}</span>}
    </div>
  );
}

/** The props of a one-line input. */
interface ProprietesEntree extends ProprietesValeur {
  placeholder?: string;
  /** Marks the field for assistive tools only: the core refuses what is missing, with its own message. */
  requis?: boolean;
  desactive?: boolean;
  /** A help line under the input. */
  aide?: string;
}

/** A labelled one-line input; the kind of keyboard and what leaving it does come from the field. */
function Entree({
  libelle,
  valeur,
  modifier,
  placeholder,
  requis,
  desactive,
  pleineLargeur,
  aide,
  ...genre
}: ProprietesEntree & {
  inputMode?: 'decimal' | 'numeric';
  quitter?: () => void;
}) {
  return (
    <Champ
      libelle={libelle}
      pleineLargeur={pleineLargeur}
      aide={aide}
      controle={(id) => (
        <input
          id={id}
          type="text"
          inputMode={genre.inputMode}
          autoComplete={genre.inputMode ? 'off' : undefined}
          value={valeur}
          placeholder={placeholder}
          aria-required={requis}
          disabled={desactive}
          onInput={(e) => modifier(e.currentTarget.value)}
          onBlur={genre.quitter}
        />
      )}
    />
  );
}

/** A labelled text input, with a hint, locked, or saved on leaving it. */
export function ChampSaisie({
  quitter,
  ...proprietes
}: ProprietesEntree & {
  /** Called when the field loses focus (a setting saved on leaving the field). */
  quitter?: () => void;
}) {
  return <Entree {...proprietes} quitter={quitter} />;
}

/**
 * A labelled date, the same in every engine (never the engine's own widget, which follows the system's
 * language and order): typed DD/MM/YYYY with its digits grouped as they are typed, or chosen in a French
 * calendar. A stored YYYY-MM-DD is shown the French way; what is typed goes as it is to the core, which
 * reads and checks it.
 */
export function ChampDate({ libelle, valeur, modifier, requis, desactive, pleineLargeur, aide }: ProprietesEntree) {
  const [ouvert, setOuvert] = useState(false);
  const zone = useRef<HTMLDivElement>(null);
  const entree = useRef<HTMLInputElement>(null);
  const fermer = () => {
    setOuvert(false);
    entree.current?.focus();
  };
  // A press anywhere else closes the calendar, as a menu closes.
  useEffect(() => {
    if (!ouvert) return undefined;
    const ailleurs = (evenement: MouseEvent) => {
      if (evenement.target instanceof Node && !zone.current?.contains(evenement.target)) setOuvert(false);
    };
    document.addEventListener('mousedown', ailleurs, true);
    return () => document.removeEventListener('mousedown', ailleurs, true);
  }, [ouvert]);
  return (
    <Champ
      libelle={libelle}
      pleineLargeur={pleineLargeur}
      aide={aide}
      controle={(id) => (
        <div ref={zone} class="champ-date">
          <input
            ref={entree}
            id={id}
            type="text"
            inputMode="numeric"
            autoComplete="off"
            placeholder="JJ/MM/AAAA"
            value={dateAffichee(valeur)}
            aria-required={requis}
            disabled={desactive}
            onInput={(e) => modifier(grouperDate(e.currentTarget.value))}
          />
          <button
            type="button"
            class="champ-date__bouton"
            aria-label="Ouvrir le calendrier"
            aria-expanded={ouvert}
            disabled={desactive}
            onClick={() => setOuvert((avant) => !avant)}
          >
            📅
          </button>
          {ouvert && (
            <Calendrier
              valeur={valeur}
              choisir={(jour) => {
                modifier(jourEnTexte(jour));
                fermer();
              }}
              fermer={fermer}
            />
          )}
        </div>
      )}
    />
  );
}

/**
 * A labelled number typed the French way ("1,5"): a text field with the decimal keyboard, never an engine
 * number field, which drops or changes what it cannot read. The text goes as typed to the core, which
 * reads it strictly and refuses it with its own message.
 */
export function ChampNombre({
  entier,
  ...proprietes
}: ProprietesEntree & { /** A count: digits only. */ entier?: boolean }) {
  return <Entree {...proprietes} inputMode={entier ? 'numeric' : 'decimal'} />;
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
  /** Marks the field for assistive tools; the core refuses an empty choice with its own message. */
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
          aria-required={requis}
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
