// Shapes of the registry commands' answers (stored records are in core/types.ts).

import type { Choix } from '../core/Champs';
import type { Pisciculteur } from '../core/types';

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
export interface FormulaireFerme {
  nom: string;
  pisciculteurId: string;
  type: string;
  systeme: string;
  sourceEau: string;
  region: string;
  departement: string;
  commune: string;
  village: string;
  /** As the number field holds it; the core converts it. */
  superficie: string;
  orientation: string;
  statut: string;
}

interface VueRegistre {
  /** Records before the filters: tells an empty registry from filters that hide everything. */
  nombreTotal: number;
  filtresStatut: string[];
  /** Why nothing can be changed (the stored list is unreadable); null when all is well. */
  avertissement: string | null;
}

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
  cartes: { total: number; actifs: number; femmes: number; regions: number };
  modele: FormulairePisciculteur;
  choix: Record<'sexe' | 'categorieAge' | 'especePrincipale' | 'statut', Choix[]>;
}

export interface LigneFerme {
  id: string;
  code: string;
  nom: string;
  /** Village, else commune, else "Localisation à préciser". */
  lieu: string;
  pisciculteur: string;
  type: string;
  /** Production system, with " · " and the water source when there is one. */
  systemeEau: string;
  localisation: string;
  superficie: number;
  orientation: string;
  /** Fish alive in the farm's running batches. */
  poissons: number;
  bassins: number;
  statut: string;
  formulaire: FormulaireFerme;
}

export interface VueFermes extends VueRegistre {
  fermes: LigneFerme[];
  nombrePisciculteurs: number;
  cartes: { total: number; actifs: number; surfaceTotale: number; rattaches: number };
  modele: FormulaireFerme;
  choix: Record<'pisciculteurId' | 'type' | 'systeme' | 'sourceEau' | 'orientation' | 'statut', Choix[]>;
}
