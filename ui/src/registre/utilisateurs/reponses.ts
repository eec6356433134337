// Shapes of the user commands' answers.

export type FormulaireUtilisateur = Record<
  'nom' | 'prenom' | 'identifiant' | 'fonction' | 'structure' | 'role',
  string
>;

export interface LigneUtilisateur {
  id: string;
  nomComplet: string;
  identifiant: string;
  statut: string;
  /** What the row's status button does, as the core decides it. */
  changementStatut: { commande: 'utilisateurs.suspendre' | 'utilisateurs.reactiver'; libelle: string };
  formulaire: FormulaireUtilisateur;
}

export interface VueUtilisateurs {
  utilisateurs: LigneUtilisateur[];
  cartes: { total: number; actifs: number; administrateurs: number };
  roles: string[];
  filtresStatut: string[];
  /** The text of a refused write: the screen's red line. */
  echecSauvegarde: string;
  avertissement: string | null;
}
