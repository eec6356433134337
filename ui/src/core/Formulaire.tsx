import type { ComponentChildren } from 'preact';
import { useId } from 'preact/hooks';
import { LigneMessage } from './LigneMessage';

interface ProprietesFormulaire {
  libelleValider: string;
  valider: () => void;
  annuler: () => void;
  /** True while the command runs: the submit button waits for its answer. */
  occupe?: boolean;
  /** The refusal text of the last attempt, shown above the actions. */
  message?: string | null;
  children: ComponentChildren;
}

/** Two-column form; actions right-aligned, "Annuler" first. */
export function Formulaire({ libelleValider, valider, annuler, occupe, message, children }: ProprietesFormulaire) {
  return (
    <form
      class="formulaire"
      onSubmit={(evenement) => {
        evenement.preventDefault();
        valider();
      }}
    >
      <div class="grille-formulaire">{children}</div>
      {message && <LigneMessage ton="erreur">{message}</LigneMessage>}
      <div class="actions">
        <button type="button" class="bouton-secondaire" onClick={annuler}>
          Annuler
        </button>
        <button type="submit" class="bouton-principal" disabled={occupe}>
          {libelleValider}
        </button>
      </div>
    </form>
  );
}

interface ProprietesChamp {
  libelle: string;
  valeur: string;
  modifier: (valeur: string) => void;
  pleineLargeur?: boolean;
}

function classeChamp(pleineLargeur?: boolean): string {
  return pleineLargeur ? 'champ champ--pleine-largeur' : 'champ';
}

export function ChampTexte({
  libelle,
  valeur,
  modifier,
  pleineLargeur,
  requis,
}: ProprietesChamp & { requis?: boolean }) {
  const id = useId();
  return (
    <div class={classeChamp(pleineLargeur)}>
      <label for={id}>{libelle}</label>
      <input id={id} type="text" value={valeur} required={requis} onInput={(e) => modifier(e.currentTarget.value)} />
    </div>
  );
}

export function ChampChoix({
  libelle,
  valeur,
  modifier,
  pleineLargeur,
  options,
}: ProprietesChamp & { options: readonly string[] }) {
  const id = useId();
  // A stored value outside the list stays visible rather than being silently replaced.
  const choix = valeur === '' || options.includes(valeur) ? options : [valeur, ...options];
  return (
    <div class={classeChamp(pleineLargeur)}>
      <label for={id}>{libelle}</label>
      <select id={id} value={valeur} onChange={(e) => modifier(e.currentTarget.value)}>
        {valeur === '' && <option value="" />}
        {choix.map((option) => (
          <option key={option} value={option}>
            {option}
          </option>
        ))}
      </select>
    </div>
  );
}
