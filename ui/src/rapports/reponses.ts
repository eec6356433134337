// Shapes of the reports screen's answers (rapports.lire, rapports.exporter, rapports.progression).

export interface CarteRapports {
  libelle: string;
  valeur: string;
  detail: string;
}

export interface Rapport {
  id: string;
  icone: string;
  titre: string;
  description: string;
}

export interface VueRapports {
  cartes: CarteRapports[];
  rapports: Rapport[];
}

export type FormatRapport = 'pdf' | 'csv';

/** What the host or the server answers once the file is written in the downloads folder. */
export interface FichierRapport {
  path: string;
  opened: boolean;
  lignes: number;
}

/** How far a running export is: 0 preparing, 1 laying out (or counting) the rows, 2 writing them. */
export interface ProgressionRapport {
  enCours: boolean;
  etape: number;
  lignes: number;
  total: number;
}
