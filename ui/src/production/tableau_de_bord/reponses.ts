// Shape of the answer of tableauDeBord.lire: every text is written by the core.

import type { Alerte } from '../../core/types';

export interface CarteTableau {
  libelle: string;
  valeur: string;
  detail: string;
}

/** An alert of the panel, with where its button leads (`cible`, a module id) and its drawn texts. */
export interface AlertePrioritaire extends Alerte {
  cible: string;
  icone: string;
  /** The domain and the detail, joined. */
  ligne: string;
}

export interface MouvementLot {
  icone: string;
  texte: string;
  /** The date and the detail. */
  ligne: string;
}

export interface PisciculteurRecent {
  id: string;
  initiales: string;
  nom: string;
  ligne: string;
  statut: string;
}

export interface VueTableauDeBord {
  indicateurs: CarteTableau[];
  /** Empty when no batch is running: the section is then not shown. */
  especes: CarteTableau[];
  economie: CarteTableau[];
  comparaison: CarteTableau[];
  alertes: {
    /** "2 à suivre" */
    titre: string;
    alertes: AlertePrioritaire[];
    /** "Voir toutes les alertes (N)"; null when there is no alert at all. */
    voirToutes: string | null;
  };
  mouvements: MouvementLot[];
  activite: PisciculteurRecent[];
}
