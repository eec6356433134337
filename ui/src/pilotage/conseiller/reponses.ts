// Shape of the advisor's answer (conseiller.lire).

import type { Priorite } from '../../core/types';

export interface Conseil {
  id: string;
  priorite: Priorite;
  domaine: string;
  titre: string;
  /** The finding ("Constat"). */
  explication: string;
  /** The action proposed ("Conseil"). */
  recommandation: string;
}

export interface Chiffre {
  valeur: string;
  detail: string;
}

export interface SourceConsultee {
  titre: string;
  lignes: number;
  illisible: boolean;
  /** The chip as drawn: "Qualité : 3 enregistrement(s)" or "Qualité : 0 · format à vérifier". */
  texte: string;
}

export interface VueConseiller {
  /** Sorted by priority, never empty: a page of those of the chosen priority. */
  conseils: Conseil[];
  /** How many there are of the chosen priority, and in all. */
  nombreLignes: number;
  nombreTotal: number;
  /** One per priority, in the order Urgent, Attention, Information. */
  cartes: (Chiffre & { priorite: Priorite })[];
  analyses: Chiffre;
  sources: SourceConsultee[];
  /** The red box naming the unreadable sources; null when every source was read. */
  avertissement: string | null;
}
