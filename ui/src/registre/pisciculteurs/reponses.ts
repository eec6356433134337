// Shapes of the farmer commands' answers (stored records are in core/types.ts).

import type { Choix } from '../../core/Champs';
import type { Pisciculteur } from '../../core/types';
import type { VueRegistre } from '../reponses';

/** The fields a form edits, as texts; the new-record defaults come from the core too. */
export type FormulairePisciculteur = Pick<
  Pisciculteur,
  | 'nom'
  | 'prenom'
  | 'sexe'
  | 'categorieAge'
  | 'telephone'
  | 'region'
  | 'commune'
  | 'village'
  | 'especePrincipale'
  | 'statut'
>;
export interface LignePisciculteur {
  id: string;
  code: string;
  initiales: string;
  nomComplet: string;
  sexe: string;
  contact: string;
  localisation: string;
  especePrincipale: string;
  statut: string;
  formulaire: FormulairePisciculteur;
}

export interface VuePisciculteurs extends VueRegistre {
  pisciculteurs: LignePisciculteur[];
  /** Records the filters keep; `pisciculteurs` holds the first page of them. */
  nombreLignes: number;
  cartes: { total: number; actifs: number; femmes: number; regions: number };
  modele: FormulairePisciculteur;
  choix: Record<'sexe' | 'categorieAge' | 'especePrincipale' | 'statut', Choix[]>;
}
