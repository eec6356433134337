// Shapes of the finance and tax commands' answers (records are in core/types.ts).

import type { OperationFinanciere, ParametresFiscaux, VentilationFiscale } from '../../core/types';
import type { ReponseMessage } from '../reponses';

/** The texts an entry's edit form starts from, numbers written the French way by the core. */
export type TextesOperation = Record<
  'type' | 'dateOperation' | 'libelle' | 'categorie' | 'montant' | 'modePaiement' | 'observations',
  string
>;

export interface VueFinances {
  operations: { operation: OperationFinanciere; protegee: boolean; formulaire: TextesOperation }[];
  /** Operations matching the search and filter; `operations` holds the first `limite` of them. */
  nombreLignes: number;
  nombreOperations: number;
  cartes: { recettes: number; depenses: number; solde: number; operations: number; protegees: number };
  choix: { types: string[]; categories: string[]; modesPaiement: string[] };
  nouvelle: Record<string, string>;
  /** Why nothing can be changed (unreadable stored list); null when all is well. */
  avertissement: string | null;
}

export interface VueFiscalite {
  parametres: ParametresFiscaux;
  pays: string[];
}

export interface ReponseParametres extends ReponseMessage {
  parametres: ParametresFiscaux;
}

export interface ReponseVentilation {
  ventilation: VentilationFiscale;
}
