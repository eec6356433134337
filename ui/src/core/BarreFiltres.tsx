import type { ComponentChildren } from 'preact';
import { useId } from 'preact/hooks';

interface Proprietes {
  /** The search box; a list without one leaves these out. */
  recherche?: string;
  modifierRecherche?: (texte: string) => void;
  placeholder?: string;
  /** Other filters (ChampFiltre…), shown after the search box. */
  children?: ComponentChildren;
  reinitialiser: () => void;
}

/** Search box (when there is one), a module's own filters and "Réinitialiser". */
export function BarreFiltres({ recherche, modifierRecherche, placeholder, children, reinitialiser }: Proprietes) {
  return (
    <section class="carte barre-filtres" aria-label="Filtres">
      {modifierRecherche && (
        <input
          type="search"
          class="barre-filtres__recherche"
          aria-label="Rechercher"
          placeholder={placeholder}
          value={recherche}
          onInput={(e) => modifierRecherche(e.currentTarget.value)}
        />
      )}
      {children}
      <button type="button" class="bouton-secondaire" onClick={reinitialiser}>
        Réinitialiser
      </button>
    </section>
  );
}

interface ProprietesFiltre {
  libelle: string;
  valeur: string;
  modifier: (valeur: string) => void;
  options: readonly string[];
}

/** A labelled choice inside the filter bar ("Statut" : "Tous", "Actif", "Inactif"). */
export function ChampFiltre({ libelle, valeur, modifier, options }: ProprietesFiltre) {
  const id = useId();
  return (
    <div class="barre-filtres__choix">
      <label for={id}>{libelle}</label>
      <select id={id} value={valeur} onChange={(e) => modifier(e.currentTarget.value)}>
        {options.map((option) => (
          <option key={option} value={option}>
            {option}
          </option>
        ))}
      </select>
    </div>
  );
}
