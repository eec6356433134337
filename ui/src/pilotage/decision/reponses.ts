// Shape of the business-intelligence answer (decision.lire). Every figure and text is the core's.

export interface VueDecision {
  cartes: { libelle: string; valeur: string; detail: string }[];
  domaine: string;
  /** The sources of the chosen domain; `part` is the bar's length, 0 to 1. */
  activite: { titre: string; enregistrements: string; part: number }[];
  indicateurs: { libelle: string; source: string; valeur: string }[];
  rendement: { valeur: string; detail: string };
  sources: { titre: string; domaine: string; enregistrements: string; etat: string; illisible: boolean }[];
  avertissement: string | null;
}
