// Shapes of the commerce commands' answers (records are in core/types.ts).

import type {
  ArticleStock,
  MouvementStock,
  OperationFinanciere,
  ParametresFiscaux,
  VentilationFiscale,
} from '../core/types';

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

export interface VueFinances {
  operations: { operation: OperationFinanciere; protegee: boolean }[];
  nombreOperations: number;
  cartes: { recettes: number; depenses: number; solde: number; operations: number; protegees: number };
  choix: { types: string[]; categories: string[]; modesPaiement: string[] };
  nouvelle: Record<string, string>;
  avertissement: string | null;
}

export interface VueFiscalite {
  parametres: ParametresFiscaux;
  pays: string[];
}

/** A command that changed records answers the message the page shows once it is done. */
export interface ReponseMessage {
  message: string;
}

export interface ReponseParametres extends ReponseMessage {
  parametres: ParametresFiscaux;
}

export interface ReponseVentilation {
  ventilation: VentilationFiscale;
}
