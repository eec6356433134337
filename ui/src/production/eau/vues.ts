// Shapes of the water commands' answers; every text comes formatted from the core.

import type { PointCourbe } from '../../core/CourbeCroissance';
import type { Textes } from '../../core/saisie';
import type { ReleveEau } from '../../core/types';
import type { Carte } from '../elevage';

export type FormulaireReleve = Textes<
  ReleveEau,
  | 'bassinId'
  | 'date'
  | 'heure'
  | 'temperature'
  | 'oxygene'
  | 'ph'
  | 'ammoniac'
  | 'nitrites'
  | 'transparence'
  | 'renouvellement'
  | 'observations'
>;

export type CleParametre = 'temperature' | 'oxygene' | 'ph' | 'ammoniac' | 'nitrites' | 'transparence' | 'renouvellement';

export interface ParametreEau {
  cle: CleParametre;
  libelle: string;
  pas: number;
}

export type EtatEau = 'Urgent' | 'Attention' | 'Aucun relevé' | 'Bon';

export interface LigneEau {
  /** The pond's id. */
  id: string;
  nom: string;
  detail: string;
  dernier: { date: string; age: string } | null;
  mesures: Record<'temperature' | 'oxygene' | 'ph' | 'ammoniac' | 'nitrites' | 'transparence', string>;
  etat: EtatEau;
  constats: string;
  aDesReleves: boolean;
}

export interface VueEau {
  lignes: LigneEau[];
  /** Active ponds; `lignes` holds the first page of them. */
  nombreLignes: number;
  cartes: Record<'releves' | 'urgences' | 'aSurveiller' | 'manquants', Carte>;
  parametres: ParametreEau[];
  modele: FormulaireReleve;
  aujourdhui: string;
  aide: string;
  avertissement: string | null;
}

export interface LigneHistorique {
  id: string;
  code: string;
  date: string;
  temperature: string;
  oxygene: string;
  ph: string;
  ammoniac: string;
  nitrites: string;
  transparence: string;
  renouvellement: string;
  question: string;
}

export interface HistoriqueEau {
  titre: string;
  oxygene: PointCourbe[];
  temperature: PointCourbe[];
  lignes: LigneHistorique[];
}
