import { EtatVide } from './EtatVide';

interface Proprietes {
  /** How many records exist before the filters: with some, the filters hid them all. */
  total: number;
  icone: string;
  /** What an empty collection says, e.g. "Aucun stock enregistré". */
  titre: string;
  texte: string;
  action?: { libelle: string; executer: () => void };
}

/** An empty list: no record yet, or every record hidden by the search ("Aucun résultat"). */
export function EtatVideListe({ total, icone, titre, texte, action }: Proprietes) {
  if (total > 0) return <EtatVide icone={icone} titre="Aucun résultat" texte="Modifiez votre recherche." />;
  return <EtatVide icone={icone} titre={titre} texte={texte} action={action} />;
}
