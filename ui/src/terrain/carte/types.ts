// What carte.vue answers: the view drawn by the core (path data in drawing units, names kept after
// thinning), the cards, the tables and the texts of the "Carte SIG" screen.

export interface Calque {
  polygones: string;
  lignes: string;
  points: string;
}

export interface Localite {
  nom: string;
  genre: string;
  latitude: number;
  longitude: number;
}

export interface LocaliteDessinee extends Localite {
  x: number;
  y: number;
}

export interface NomAdministratif {
  nom: string;
  niveau: number;
  x: number;
  y: number;
}

export interface Marqueur {
  id: string;
  code: string;
  nom: string;
  x: number;
  y: number;
  rayon: number;
  couleur: 'selection' | 'cage' | 'autre';
}

export interface ContourDessine {
  code: string;
  d: string;
  x: number;
  y: number;
}

export interface LigneBassinCarte {
  id: string;
  code: string;
  nom: string;
  surface: string;
  latitude: string;
  longitude: string;
  geolocalise: boolean;
}

export interface PackListe {
  id: string;
  name: string;
  libelle: string;
}

export interface Vue {
  centreLat: number;
  centreLon: number;
  dLat: number;
  dLon: number;
  zoom: number;
  vueFond: boolean;
}

export interface VueCarte {
  vue: Vue;
  fond: Calque | null;
  superpositions: Calque[];
  contours: ContourDessine[];
  lignesContours: { code: string; texte: string }[];
  localites: LocaliteDessinee[];
  nomsAdministratifs: NomAdministratif[];
  /** The first `limiteMarqueurs` geolocated ponds of `nombreMarqueurs`, and the first `limite` ponds of
   * `nombreBassins`. */
  marqueurs: Marqueur[];
  nombreMarqueurs: number;
  bassins: LigneBassinCarte[];
  nombreBassins: number;
  selection: { titre: string; detail: string; gps: string } | null;
  aucunBassinGeolocalise: boolean;
  cartes: { bassins: string; geolocalises: string; sansGps: string; surface: string };
  packs: PackListe[];
  erreurFonds: string | null;
  actifExiste: boolean;
  /** The pack drawn as the active one: the one chosen, or at opening the newest import when no "principal". */
  actif: string | null;
  superposes: string[];
  retirable: boolean;
  fondAvecPositions: boolean;
  bassinGeolocalise: boolean;
  statutPack: string;
  localitesNommees: string;
  ligneNiveaux: string;
  resultats: (Localite & { libelle: string })[] | null;
  localite?: { titre: string; gps: string };
}

export type NomCouche =
  | 'regions'
  | 'nomsRegions'
  | 'departements'
  | 'nomsDepartements'
  | 'routes'
  | 'villages'
  | 'bassins'
  | 'noms'
  | 'contours';

/** The view state the page keeps in memory; the core draws from it. */
export interface EtatCarte {
  zoom: number;
  panLat: number;
  panLon: number;
  vue: 'fond' | 'bassins';
  localite: Localite | null;
  contour: string;
  selection: string;
  actif: string | null;
  superposes: string[];
  couches: Record<NomCouche, boolean>;
  recherche: string;
  /** How many rows of the pond table and how many markers are asked for (a page each). */
  limite?: number;
  limiteMarqueurs?: number;
}
