import type { Alerte } from '../../core/types';

/** What `alertes.lire` answers: the cards and domains over every alert, a page of the filtered ones. */
export interface VueAlertes {
  cartes: Record<'urgentes' | 'aSurveiller' | 'informations' | 'domaines', string>;
  domaines: string[];
  alertes: Alerte[];
  nombreLignes: number;
  nombreTotal: number;
}
