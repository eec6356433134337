import { useState } from 'preact/hooks';
import { BarreFiltres, ChampFiltre } from './BarreFiltres';

export interface Filtres {
  recherche: string;
  statut: string;
  modifierRecherche: (texte: string) => void;
  modifierStatut: (statut: string) => void;
  /** "Réinitialiser": empty search, every status. */
  reinitialiser: () => void;
}

/** The search text and the status choice of a list screen, "Tous" at first. */
export function useFiltres(tous = 'Tous'): Filtres {
  const [recherche, setRecherche] = useState('');
  const [statut, setStatut] = useState(tous);
  return {
    recherche,
    statut,
    modifierRecherche: setRecherche,
    modifierStatut: setStatut,
    reinitialiser: () => {
      setRecherche('');
      setStatut(tous);
    },
  };
}

interface Proprietes {
  filtres: Filtres;
  placeholder: string;
  /** The status choices as the core answers them ("Tous", "Actif", "Inactif"…). */
  statuts: readonly string[];
}

/** Search box, the "Statut" choice and "Réinitialiser". */
export function FiltresStatut({ filtres, placeholder, statuts }: Proprietes) {
  return (
    <BarreFiltres
      recherche={filtres.recherche}
      modifierRecherche={filtres.modifierRecherche}
      placeholder={placeholder}
      reinitialiser={filtres.reinitialiser}
    >
      <ChampFiltre libelle="Statut" valeur={filtres.statut} modifier={filtres.modifierStatut} options={statuts} />
    </BarreFiltres>
  );
}
