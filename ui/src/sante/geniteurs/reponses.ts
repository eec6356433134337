// Shapes of the broodstock commands' answers.

import type { Choix } from '../../core/Champs';

export interface Chiffre {
  valeur: string;
  detail: string;
}

/** The card form's fields as texts, the check box apart. */
export interface FormulaireGeniteur {
  identifiant: string;
  nom: string;
  espece: string;
  souche: string;
  sexe: string;
  poids: string;
  dateNaissance: string;
  naissanceEstimee: boolean;
  origine: string;
  fermeId: string;
  bassinId: string;
  dateEntree: string;
  signes: string;
  observations: string;
}

export interface LigneGeniteur {
  id: string;
  code: string;
  symbole: string;
  identifiant: string;
  libelle: string;
  sousLigne: string;
  espece: string;
  souche: string;
  sexe: string;
  age: string;
  poids: string;
  bassin: string;
  reproductions: string;
  alevins: string;
  statut: string;
  actif: boolean;
  formulaire: FormulaireGeniteur;
}

export interface VueGeniteurs {
  cartes: Record<'actifs' | 'femelles' | 'males' | 'alevins', Chiffre>;
  /** The first `limite` cards the filters and the search keep, of `nombreLignes`. */
  geniteurs: LigneGeniteur[];
  nombreLignes: number;
  nombreTotal: number;
  filtresEspece: string[];
  filtresStatut: string[];
  modele: FormulaireGeniteur;
  choix: Record<'especes' | 'sexes' | 'origines' | 'motifsSortie', Choix[]> & {
    souches: Record<string, string[]>;
  };
  sansFerme: string | null;
  avertissement: string | null;
}

export interface LibelleValeur {
  libelle: string;
  valeur: string;
}

export interface FicheGeniteur {
  tag: string;
  titre: string;
  figures: (Chiffre & { libelle: string })[];
  identification: LibelleValeur[];
  productivite: LibelleValeur[];
  reproductions: {
    id: string;
    ponte: string;
    methode: string;
    partenaire: string;
    oeufs: string;
    issue: string;
    larvesAlevins: string;
  }[];
  sante: { id: string; date: string; type: string; motifProduit: string; intervenant: string; rappel: string }[];
}
