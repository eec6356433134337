// Shape of the stock commands' answer (records are in core/types.ts).

import type { ArticleStock, MouvementStock } from '../../core/types';

export interface VueStocks {
  articles: { article: ArticleStock; auSeuil: boolean }[];
  nombreArticles: number;
  cartes: {
    lignes: number;
    quantiteTotaleKg: number;
    autresUnites: { unite: string; total: number }[];
    produits: number;
    alertes: number;
  };
  mouvements: { mouvement: MouvementStock; unite: string }[];
  nombreMouvements: number;
  /** Why nothing can be changed (unreadable stored list); empty when all is well. */
  avertissement: string;
  nouvelArticle: Omit<ArticleStock, 'id' | 'code' | 'createdAt'>;
  choix: { categories: string[]; unites: string[]; operations: string[] };
}
