// Shape of the stock commands' answer (records are in core/types.ts).

import type { ArticleStock, MouvementStock } from '../../core/types';

/** The texts an item's edit form starts from, numbers written the French way by the core. */
export type TextesArticle = Record<
  'produit' | 'categorie' | 'quantite' | 'unite' | 'emplacement' | 'seuilAlerte' | 'observations',
  string
>;

export interface VueStocks {
  /** A page of the items matching the search, in stored order. */
  articles: { article: ArticleStock; auSeuil: boolean; formulaire: TextesArticle }[];
  /** The items matching the search, and every item. */
  nombreLignes: number;
  nombreArticles: number;
  cartes: {
    lignes: number;
    quantiteTotaleKg: number;
    autresUnites: { unite: string; total: number }[];
    produits: number;
    alertes: number;
  };
  /** Each movement with its item's unit and its instant as the history shows it (local DD/MM/YYYY HH:MM:SS). */
  mouvements: { mouvement: MouvementStock; unite: string; horodatage: string }[];
  nombreMouvements: number;
  /** Why nothing can be changed (unreadable stored list); empty when all is well. */
  avertissement: string;
  nouvelArticle: Omit<ArticleStock, 'id' | 'code' | 'createdAt'>;
  choix: { categories: string[]; unites: string[]; operations: string[] };
}
