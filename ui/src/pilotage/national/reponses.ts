// Shape of the national dashboard's answer (national.lire). Every figure and text is the core's.

export interface Secteur {
  id: string;
  icone: string;
  libelle: string;
  sousTitre: string;
}

export interface LigneRegion {
  region: string;
  pisciculteurs: string;
  fermes: string;
  poissons: string;
  part: number;
  couverture: string;
  renseigne: boolean;
}

export interface VueNational {
  secteurs: Secteur[];
  secteur: string;
  choix: { regions: string[]; departements: string[]; communes: string[]; especes: string[] };
  /** The processing sector's count line; null for the other sectors. */
  transformation: string | null;
  cartes?: { libelle: string; valeur: string; detail: string }[];
  recoltes?: { cle: string; valeur: string }[];
  especes?: { espece: string; valeur: string }[];
  regions?: LigneRegion[];
  stocks?: { explication: string | null; resume: string | null; alertes: string[]; aucune?: string | null };
}
