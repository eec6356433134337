// Shapes of the staff commands' answers.
import type { Choix } from '../../core/Champs';

export type FormulaireEmploye = Record<
  'matricule' | 'nom' | 'fonction' | 'affectation' | 'telephone' | 'statut' | 'typeContrat' | 'dateDebut' | 'dateFin',
  string
>;
export type FormulairePresence = Record<'matricule' | 'date' | 'statut' | 'observation', string>;

/** Every field as shown ("—" when empty), and the form's texts. */
export type LigneEmploye = FormulaireEmploye & { formulaire: FormulaireEmploye };

export interface LignePresence {
  code: string;
  date: string;
  employe: string;
  matricule: string;
  statut: string;
  observation: string;
}

export interface VuePersonnel {
  employes: LigneEmploye[];
  cartes: { total: number; actifs: number; enConge: number; presences: number };
  presences: LignePresence[];
  choixEmployes: Choix[];
  statuts: string[];
  contrats: string[];
  statutsPresence: string[];
  avertissement: string | null;
}
