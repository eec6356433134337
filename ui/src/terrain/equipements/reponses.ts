// Shapes of the equipment commands' answers.
import type { Choix } from '../../core/Champs';

export type FormulaireEquipement = Record<'nom' | 'categorie' | 'etat' | 'affectation', string>;
export type FormulaireMaintenance = Record<'equipementCode' | 'date' | 'statut' | 'description', string>;

export interface LigneEquipement {
  code: string;
  nom: string;
  categorie: string;
  etat: string;
  affectation: string;
  formulaire: FormulaireEquipement;
}

export interface LigneMaintenance {
  code: string;
  equipement: string;
  date: string;
  description: string;
  statut: string;
}

export interface VueEquipements {
  equipements: LigneEquipement[];
  nombreTotal: number;
  cartes: { total: number; disponibles: number; enService: number; enPanne: number; maintenancesOuvertes: number };
  maintenances: LigneMaintenance[];
  choixEquipements: Choix[];
  etats: string[];
  filtresEtat: string[];
  statutsMaintenance: string[];
  avertissement: string | null;
}
