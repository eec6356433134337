// Shape of the feeding screen's answer; every text comes formatted from the core.

import type { VueStocks } from '../../commerce/stocks/reponses';
import type { TextesArticle } from '../../commerce/stocks/reponses';
import type { ArticleStock } from '../../core/types';
import type { Carte } from '../elevage';

export interface LigneAliment {
  article: ArticleStock;
  /** The texts its edit form starts from. */
  formulaire: TextesArticle;
  observations: string;
  quantite: string;
  emplacement: string;
  /** Days the item lasts at the last 30 days' use; null when it was not used. */
  autonomie: string | null;
  /** Under 15 days. */
  autonomieCourte: boolean;
  auSeuil: boolean;
}

export interface RationLot {
  id: string;
  code: string;
  nom: string;
  libelle: string;
  effectifPoids: string;
  biomasse: string;
  taux: string;
  ration: string;
  hierEtAujourdhui: string;
  trenteJours: string;
  /** Feed conversion ratio, `eleve` above 2.2; null when it cannot be computed. */
  indice: { texte: string; eleve: boolean } | null;
  /** The advice line after the ration: " (4 % de 40 kg de biomasse, poids moyen 40 g)." */
  conseil: string;
}

export interface LigneDistribution {
  id: string;
  code: string;
  date: string;
  lot: string;
  aliment: string;
  quantite: string;
  observations: string;
}

export interface SaisieRation {
  lotId: string;
  stockId: string;
  quantite: string;
  date: string;
  observations: string;
}

export interface VueAlimentation {
  cartes: Record<'aliments' | 'distribue' | 'rationConseillee' | 'mouvements', Carte>;
  /** The first feed items in list order, as many as asked. */
  aliments: LigneAliment[];
  nombreAliments: number;
  /** The first running batches' advised rations, as many as asked. */
  rations: RationLot[];
  nombreRations: number;
  /** The newest distributions, as many as asked. */
  distributions: LigneDistribution[];
  nombreDistributions: number;
  /** Some feed item holds a quantity above 0. */
  distribuable: boolean;
  aujourdhui: string;
  stock: Pick<VueStocks, 'nouvelArticle' | 'choix'>;
  avertissement: string | null;
}

/** What `alimentation.choix` answers when the ration form opens: its defaults (batches and feeds are searched,
 * each batch's option with its advised ration). */
export interface ChoixAlimentation {
  modele: SaisieRation;
}
