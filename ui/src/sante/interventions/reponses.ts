// Shapes of the health commands' answers. Every text here comes formatted from the core.

import type { TonBadge } from '../../core/Badge';
import type { Choix } from '../../core/Champs';
import type { InterventionSante } from '../../core/types';

/** The form's fields as texts, as the inputs hold them; the core converts and checks them. */
export type FormulaireSante = {
  [C in
    | 'type'
    | 'statut'
    | 'date'
    | 'cible'
    | 'lotId'
    | 'geniteurId'
    | 'nbMorts'
    | 'motif'
    | 'produit'
    | 'dose'
    | 'voie'
    | 'veterinaire'
    | 'cout'
    | 'delaiAttenteJours'
    | 'prochainRappel'
    | 'observations']: string;
};

export interface Carte {
  valeur: string;
  detail: string;
}

/** Targets a prefilled form names that its lists do not offer (an ended batch, a breeder gone). */
export interface CiblesActuelles {
  lotChoix: Choix | null;
  geniteurChoix: Choix | null;
}

export interface LigneCalendrier extends Partial<CiblesActuelles> {
  id: string;
  echeance: string;
  intervention: string;
  cible: string;
  etat: string;
  ton: TonBadge;
  /** A reminder opens a prefilled new record; a planned intervention is marked done. */
  genre: 'rappel' | 'planifiee';
  formulaire?: FormulaireSante;
}

export interface LigneMortalite {
  lot: string;
  morts: string;
  taux: string;
  niveau: string;
  ton: TonBadge;
}

export interface LigneIntervention extends CiblesActuelles {
  id: string;
  code: string;
  date: string;
  planifiee: boolean;
  type: string;
  ton: TonBadge;
  motif: string;
  cible: string;
  poissons: string | null;
  morts: string;
  produit: string;
  detailProduit: string;
  intervenant: string;
  attente: string;
  rappel: string;
  cout: string;
  comptabilise: boolean;
  formulaire: FormulaireSante;
  suppression: { titre: string; libelle: string; suite: string };
}

export interface VueSante {
  cartes: Record<'mortalites' | 'rappels' | 'attente' | 'cout', Carte>;
  mortalitesSemaine: LigneMortalite[];
  /** The first `limiteCalendrier` rows of the calendar: reminders, then planned interventions. */
  calendrier: LigneCalendrier[];
  nombreCalendrier: number;
  attente: string | null;
  interventions: LigneIntervention[];
  /** Rows matching the search and filter; `interventions` holds the first `limite` of them. */
  nombreLignes: number;
  nombreTotal: number;
  filtresType: string[];
  modeles: Record<'planifier' | 'traitement' | 'mortalite', FormulaireSante>;
  aujourdhui: string;
  avertissement: string | null;
}

/** What `sante.choix` answers when the form opens: the broodstock and lists it offers (batches are searched). */
export interface ChoixSante {
  choix: {
    listes: Record<'types' | 'statuts' | 'cibles' | 'voies' | 'motifs', string[]>;
    geniteurs: Choix[];
  };
}

export interface ReponseIntervention {
  intervention: InterventionSante;
  message: string;
}
