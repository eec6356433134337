// Shapes of the harvest commands' answers (stored records are in core/types.ts). Every text here comes
// formatted from the core.

import type { Choix } from '../../core/Champs';
import type { Textes } from '../../core/saisie';
import type { Recolte } from '../../core/types';
import type { Carte } from '../elevage';

export type FormulaireRecolte = Textes<
  Recolte,
  | 'pisciculteurId'
  | 'fermeId'
  | 'typePeche'
  | 'lotId'
  | 'nombrePoissons'
  | 'produit'
  | 'dateProduction'
  | 'quantite'
  | 'unite'
  | 'prixUnitaire'
  | 'observations'
>;

/** A batch as the harvest form offers it, with what the form shows once it is chosen. */
export interface ChoixLot extends Choix {
  fermeId: string;
  restants?: string;
  resume?: string;
}

export interface LigneRecolte {
  id: string;
  code: string;
  icone: string;
  produit: string;
  /** The kind and count of a batch harvest, the notes of one outside any batch. */
  detail: string;
  pisciculteur: string;
  ferme: string;
  lot: string | null;
  date: string;
  quantite: string;
  parPoisson: string | null;
  prix: string;
  /** "✓ STK-0001" once entered into stock. */
  entree: string | null;
  /** The tooltip of "À écarter" while the harvest was made under a withdrawal period. */
  attente: string | null;
  /** The yes/no question before the stock entry. */
  question: string;
  formulaire: FormulaireRecolte;
  lotChoix: ChoixLot | null;
}

export interface VueRecoltes {
  recoltes: LigneRecolte[];
  /** Rows matching the search; `recoltes` holds the first `limite` of them. */
  nombreLignes: number;
  nombreTotal: number;
  cartes: Record<'recoltes' | 'poisson' | 'produits' | 'valeur', Carte>;
  /** No farmer or no farm yet: nothing can be saved. */
  aucunRegistre: boolean;
  avertissement: string | null;
}

/** What `production.choix` answers when the form opens: the new harvest's defaults and the lists it offers. */
export interface ChoixRecoltes {
  modele: FormulaireRecolte;
  choix: Record<'pisciculteurId' | 'typePeche' | 'unite', Choix[]> & {
    produit: (Choix & { unite: string })[];
  };
}
