// Shapes of the sampling commands' answers; every text comes formatted from the core.

import type { PointCourbe } from '../../core/CourbeCroissance';
import type { Textes } from '../../core/saisie';
import type { Echantillonnage } from '../../core/types';
import type { Carte } from '../elevage';

export type FormulaireEchantillonnage = Textes<
  Echantillonnage,
  'lotId' | 'date' | 'nbPeses' | 'poidsTotal' | 'tailleMoyenne' | 'observations'
>;

export interface LigneCroissance {
  /** The batch's id. */
  id: string;
  libelle: string;
  nombre: string;
  espece: string;
  age: string;
  bassin: string;
  /** Date of the latest sampling; null when the batch was never weighed. */
  dernier: string | null;
  poids: string;
  vise: string;
  croissance: string;
  croissanceNegative: boolean;
  depuis: string;
  biomasse: string;
  effectif: string;
  recolte: { pret: boolean; date: string | null; dans: string | null };
  aDesEchantillonnages: boolean;
}

export interface VueEchantillonnages {
  lignes: LigneCroissance[];
  /** Running batches the search keeps; `lignes` holds the first page of them. */
  nombreLignes: number;
  cartes: Record<'echantillonnages' | 'croissance' | 'prets' | 'aEchantillonner', Carte>;
  alerteCroissance: string | null;
  modele: FormulaireEchantillonnage;
  aujourdhui: string;
  avertissement: string | null;
}

export interface LigneEchantillonnage {
  id: string;
  code: string;
  date: string;
  peses: string;
  poids: string;
  taille: string;
  observations: string;
  /** The deletion question naming the sampling. */
  question: string;
}

export interface CourbeLot {
  titre: string;
  points: PointCourbe[];
  lignes: LigneEchantillonnage[];
}
