import { useId } from 'preact/hooks';

/** One choice of a list whose stored value differs from what it shows ("" shown "Non renseignée"). */
export interface Choix {
  valeur: string;
  libelle: string;
}

interface Proprietes {
  libelle: string;
  valeur: string;
  modifier: (valeur: string) => void;
  /** The choices as the core answers them, in display order. */
  choix: readonly Choix[];
  /** An empty value cannot be submitted (a first choice "Sélectionner…" with the value ""). */
  requis?: boolean;
  pleineLargeur?: boolean;
}

/** A labelled choice between values shown by their labels. */
export function ChampListe({ libelle, valeur, modifier, choix, requis, pleineLargeur }: Proprietes) {
  const id = useId();
  // A stored value outside the list stays visible rather than being silently replaced.
  const options = choix.some((option) => option.valeur === valeur) ? choix : [{ valeur, libelle: valeur }, ...choix];
  return (
    <div class={pleineLargeur ? 'champ champ--pleine-largeur' : 'champ'}>
      <label for={id}>{libelle}</label>
      <select id={id} value={valeur} required={requis} onChange={(e) => modifier(e.currentTarget.value)}>
        {options.map((option) => (
          <option key={option.valeur} value={option.valeur}>
            {option.libelle}
          </option>
        ))}
      </select>
    </div>
  );
}
