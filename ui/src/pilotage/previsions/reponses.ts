// Shape of the forecasts' answer (previsions.lire). Every figure and text is the core's.

export interface Scenario {
  valeur: string;
  /** At or below the stock threshold. */
  alerte: boolean;
}

export interface LigneSimulation {
  nom: string;
  unite: string;
  /** "Seuil : 35 kg" (stock) or "Entrée : 100 kg" (processing). */
  detail: string | null;
  reference: string;
  pessimiste: Scenario;
  central: Scenario;
  optimiste: Scenario;
}

export interface ProjectionLot {
  id: string;
  lot: string;
  espece: string;
  poids: string;
  cible: string;
  croissance: string;
  date: string;
  detail: string;
  aliment: string;
  besoin: string;
  commande: string | null;
}

export interface BesoinAliment {
  aliment: string;
  stock: string;
  besoin: string;
  message: string;
  alerte: boolean;
}

export interface VuePrevisions {
  cartes: { libelle: string; valeur: string; detail: string }[];
  illisibles: string | null;
  hypotheses: { baisse: number; hausse: number; pessimiste: string; optimiste: string };
  simulations: Record<'recoltes' | 'biomasse' | 'stocks' | 'transformation', LigneSimulation[]>;
  projections: {
    lots: ProjectionLot[];
    nombreLignes: number;
    aliments: BesoinAliment[];
    nombreAliments: number;
  };
}
