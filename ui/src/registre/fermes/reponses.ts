// Shapes of the farm commands' answers (stored records are in core/types.ts).

import type { Choix } from '../../core/Champs';
import type { Textes } from '../../core/saisie';
import type { Ferme } from '../../core/types';
import type { VueRegistre } from '../reponses';

/** The fields a form edits, as texts; the new-record defaults come from the core too. */
export type FormulaireFerme = Textes<
  Ferme,
  | 'nom'
  | 'pisciculteurId'
  | 'type'
  | 'systeme'
  | 'sourceEau'
  | 'region'
  | 'departement'
  | 'commune'
  | 'village'
  | 'superficie'
  | 'orientation'
  | 'statut'
>;

export interface LigneFerme {
  id: string;
  code: string;
  nom: string;
  /** Village, else commune, else "Localisation à préciser". */
  lieu: string;
  pisciculteur: string;
  type: string;
  /** Production system, with " · " and the water source when there is one. */
  systemeEau: string;
  localisation: string;
  superficie: number;
  orientation: string;
  /** Fish alive in the farm's running batches. */
  poissons: number;
  bassins: number;
  statut: string;
  formulaire: FormulaireFerme;
}

export interface VueFermes extends VueRegistre {
  fermes: LigneFerme[];
  /** Records the filters keep; `fermes` holds the first page of them. */
  nombreLignes: number;
  nombrePisciculteurs: number;
  cartes: { total: number; actifs: number; surfaceTotale: number; rattaches: number };
}

/** What `fermes.choix` answers when the form opens: the new farm's defaults and the lists it offers. */
export interface ChoixFermes {
  modele: FormulaireFerme;
  choix: Record<'pisciculteurId' | 'type' | 'systeme' | 'sourceEau' | 'orientation' | 'statut', Choix[]>;
}
