// Shapes of the hatchery commands' answers.

import type { Choix } from '../../core/Champs';

export interface Chiffre {
  valeur: string;
  detail: string;
}

export interface FormulairePonte {
  femelleId: string;
  maleId: string;
  methode: string;
  datePonte: string;
  poidsOeufs: string;
  nbOeufs: string;
  observations: string;
}

export interface FormulaireEclosion {
  dateEclosion: string;
  issue: string;
  nbLarves: string;
}

export interface FormulaireLot {
  nom: string;
  date: string;
  nombre: string;
  poidsMoyen: string;
  stade: string;
  bassinId: string;
}

interface Entete<T> {
  tag: string;
  titre: string;
  depart: T;
}

export interface LignePonte {
  id: string;
  code: string;
  femelle: string;
  espece: string;
  male: string;
  methode: string;
  ponte: string;
  oeufs: string;
  poidsOeufs: string;
  eclosion: { date: string; sous: string; gras: boolean };
  issue: string;
  issueReussie: boolean;
  sousIssue: string;
  larvesAlevins: string;
  lot: string;
  peutEclore: boolean;
  peutMettreEnLot: boolean;
  peutSupprimer: boolean;
  formulaireEclosion?: FormulaireEclosionPonte;
  formulaireLot?: Entete<FormulaireLot>;
}

export type FormulaireEclosionPonte = Entete<FormulaireEclosion> & { oeufsComptes: boolean };

export interface EclosionAttendue {
  id: string;
  femelle: string;
  formulaireEclosion: FormulaireEclosionPonte;
  texte: string;
  badge: string;
  depassee: boolean;
}

export interface VueEcloserie {
  cartes: Record<'incubation' | 'alevinage' | 'taux', Chiffre> & { alevins: Chiffre & { libelle: string } };
  attendues: EclosionAttendue[];
  delais: string;
  /** The first `limite` spawnings the filter keeps, of `nombreLignes`. */
  pontes: LignePonte[];
  nombreLignes: number;
  nombreTotal: number;
  filtres: string[];
  modele: FormulairePonte;
  choix: Record<'femelles' | 'males' | 'methodes' | 'issues' | 'stades', Choix[]> & {
    malesParEspece: Record<string, Choix[]>;
  };
  sansFemelle: string | null;
  avertissement: string | null;
}

/** The read-only lines of the forms, for the values being typed. */
export interface Calculs {
  eclosionPrevue: string;
  tauxEclosion: string | null;
  survieLarvaire: string | null;
}
