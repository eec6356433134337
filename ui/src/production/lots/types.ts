// Shapes of the batch commands' answers (stored records are in core/types.ts). Every text here comes
// formatted from the core.

import type { Choix } from '../../core/Champs';
import type { Textes } from '../../core/saisie';
import type { Lot } from '../../core/types';
import type { Carte } from '../elevage';

export type FormulaireLot = Textes<
  Lot,
  | 'nom'
  | 'espece'
  | 'souche'
  | 'stade'
  | 'fermeId'
  | 'bassinId'
  | 'origine'
  | 'fournisseur'
  | 'dateEmpoissonnement'
  | 'nombreInitial'
  | 'poidsMoyenInitial'
  | 'poidsCible'
  | 'responsable'
  | 'observations'
>;

export interface LigneLot {
  id: string;
  code: string;
  icone: string;
  nom: string;
  description: string;
  bassin: string;
  empoissonne: string;
  effectif: string;
  depart: string;
  survie: string;
  morts: string;
  poids: string;
  objectif: string;
  biomasse: string;
  densite: string | null;
  statut: string;
  enCours: boolean;
  /** "délai d’attente → …" while a withdrawal period runs; null otherwise. */
  attente: string | null;
  bassinChoix: Choix;
  formulaire: FormulaireLot;
}

export interface VueLots {
  /** The first rows matching the filters, newest first; `nombreLignes` counts them all. */
  lots: LigneLot[];
  nombreLignes: number;
  nombreTotal: number;
  nombreBassins: number;
  aucuneFerme: boolean;
  cartes: Record<'enCours' | 'poissons' | 'biomasse' | 'survie', Carte>;
  responsables: string[];
  filtresStatut: string[];
  issues: string[];
  aujourdhui: string;
  avertissement: string | null;
}

/** What `lots.choix` answers when the form opens: the new batch's defaults and the short lists it offers (its
 * pond and farm are searched). */
export interface ChoixLots {
  modele: FormulaireLot;
  choix: Record<'espece' | 'stade' | 'origine', Choix[]> & {
    souchesParEspece: Record<string, string[]>;
    poidsCibleParEspece: Record<string, string>;
  };
}

export interface FicheLot {
  titre: string;
  ligne: string;
  cartes: Record<'effectif' | 'poids' | 'croissance' | 'indice', Carte>;
  phrase: string;
  mouvements: { date: string; mouvement: string; motif: string }[];
  morts: string;
  mortalites: { date: string; morts: string; cause: string }[];
}

/** What `lots.destinations` answers besides its page of ponds. */
export interface Destinations {
  bassinActuel: string;
  aujourdhui: string;
}
