// Shapes of the weather commands' answers (meteo.lire, meteo.actualiser, meteo.choisirVille,
// meteo.rechercher). Every text is the core's.

/** A town as the geocoding service describes it; the page sends it back as it came. */
export type Ville = Record<string, unknown>;

export interface JourPrevu {
  date: string;
  conditions: string;
  min: string;
  max: string;
  pluie: string;
  probabilite: string;
  vent: string;
}

export interface Prevision {
  cartes: { libelle: string; valeur: string }[];
  conditions: string;
  jours: JourPrevu[];
  risques: string[];
}

export interface EcranMeteo {
  ville: Ville;
  /** "Say · Tillabéri, Niger". */
  lieu: string;
  coordonnees: string;
  /** The last download's error line, null when it succeeded or none ran. */
  erreur: string | null;
  /** "Dernière mise à jour : …" with its cache and other-town marks; null without a stored forecast. */
  miseAJour: string | null;
  prevision: Prevision | null;
  /** The answer came for a request a later one superseded: nothing was stored. */
  depassee?: boolean;
}

export interface VilleTrouvee {
  ville: Ville;
  libelle: string;
}

export interface ResultatRecherche {
  villes: VilleTrouvee[];
  message: string | null;
}
