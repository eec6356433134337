// Shapes of the pond commands' answers (stored records are in core/types.ts). Every text here comes
// formatted from the core.

import type { Choix } from '../../core/Champs';
import type { Textes } from '../../core/saisie';
import type { Bassin } from '../../core/types';
import type { Carte } from '../elevage';

export type FormulaireBassin = Textes<
  Bassin,
  | 'nom'
  | 'type'
  | 'fermeId'
  | 'surface'
  | 'profondeur'
  | 'densiteMax'
  | 'aeration'
  | 'assecMinJours'
  | 'region'
  | 'commune'
  | 'village'
  | 'latitude'
  | 'longitude'
  | 'statut'
  | 'observations'
>;

export interface EtatBassin {
  libelle: string;
  /** True when the pond may receive a new batch. */
  disponible: boolean;
  detail: string;
}

export interface LigneBassin {
  id: string;
  code: string;
  icone: string;
  nom: string;
  /** The type, with " · aéré" when an aerator is installed. */
  type: string;
  ferme: string;
  surface: string;
  volume: string;
  charge: string;
  /** Load per m³ against the maximum density; null without volume. */
  densite: string | null;
  surdensite: boolean;
  localisation: string;
  gps: string;
  etat: EtatBassin;
  formulaire: FormulaireBassin;
}

export interface VueBassins {
  bassins: LigneBassin[];
  /** Ponds the search keeps; `bassins` holds the first page of them. */
  nombreLignes: number;
  nombreTotal: number;
  cartes: Record<'bassins' | 'surface' | 'volume' | 'aeration', Carte>;
  modele: FormulaireBassin;
  avertissement: string | null;
}

/** What `bassins.choix` answers when the form opens: the short lists it offers (its farm is searched). */
export interface ChoixBassins {
  choix: Record<'type' | 'aeration' | 'statut', Choix[]> & { densiteParType: Record<string, string> };
}
