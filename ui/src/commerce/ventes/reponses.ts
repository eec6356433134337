// Shapes of the sales commands' answers; every text comes formatted from the core.

import type { Choix } from '../../core/Champs';
import type { Taxe } from '../../core/types';
import type { ReponseMessage } from '../reponses';

export interface Carte {
  valeur: string;
  detail: string;
}

export interface LigneVente {
  id: string;
  code: string;
  date: string;
  client: string;
  produit: string;
  /** "Lot LOT-0001 · Bassin nord · GIFT" for live fish whose batch is still found, else "". */
  lot: string;
  quantite: string;
  total: string;
  paye: string;
  reste: string;
  /** The balance left, in whole FCFA: the payment form starts from it. */
  solde: number;
  statut: string;
  encaissable: boolean;
}

export interface LigneClient {
  code: string;
  nom: string;
  telephone: string;
  adresse: string;
  ventes: number;
  observations: string;
}

export interface LigneRecu {
  id: string;
  code: string;
  venteCode: string;
  date: string;
  montant: string;
  mode: string;
  venteTrouvee: boolean;
}

export interface VueVentes {
  cartes: { ventes: Carte; chiffreAffaires: Carte; vivants: Carte; achats: Carte };
  ventes: LigneVente[];
  nombreVentes: number;
  clients: LigneClient[];
  nombreClients: number;
  /** The first `limiteRecus` receipts, newest first, of `nombreRecus`. */
  recus: LigneRecu[];
  nombreRecus: number;
  choix: {
    clients: string[];
    /** No stock item holds anything: a product sale cannot be made. */
    aucunArticleEnStock: boolean;
    taxes: Taxe[];
    modesPrevus: string[];
    modesEncaissement: string[];
  };
  nouvelleVente: { lotId: string; stockId: string; quantite: string; prixUnitaire: string };
  /** Today's date on the UTC clock: the payment form's default date. */
  aujourdhui: string;
  avertissement: string | null;
  journalEnAttente: boolean;
}

/** The page of an invoice or a receipt, and what the host files it under. */
export interface DocumentCommercial {
  html: string;
  reference: string;
  kind: string;
}

export type ReponseVente = ReponseMessage;

export interface LigneAchat {
  id: string;
  code: string;
  date: string;
  fournisseur: string;
  nature: string;
  objet: string;
  montant: string;
  modePaiement: string;
  /** "FIN-0001 · STK-0003": the expense, then the stock item or the batch it created. */
  liens: string;
}

/** The purchase form's fields, as texts typed or chosen. */
export interface SaisieAchat {
  date: string;
  fournisseur: string;
  nature: string;
  libelle: string;
  montant: string;
  modePaiement: string;
  observations: string;
  stockId: string;
  nouvelArticle: string;
  uniteArticle: string;
  quantite: string;
  nombre: string;
  espece: string;
  souche: string;
  stade: string;
  poidsMoyen: string;
  nomLot: string;
  bassinId: string;
  fermeId: string;
}

/**
 * A nature as the core offers it, with what the purchase makes besides its expense: a new batch, a stock
 * entry (its items, the item it starts on, the example of a new item's name) or nothing more.
 */
export interface NatureAchat extends Choix {
  entree: 'lot' | 'stock' | 'depense';
  avertissement: string;
  libelleFacultatif: boolean;
  /** The category its stock items are searched in. */
  categorie?: 'Aliment' | 'Santé';
  stockId?: string;
  exempleArticle?: string;
}

export interface VueAchats {
  achats: LigneAchat[];
  nombreAchats: number;
  avertissement: string | null;
}

/** What `achats.choix` answers when the purchase form opens (its stock items and ponds are searched). */
export interface ChoixAchat {
  /** The new form's values. */
  nouvelAchat: SaisieAchat;
  choix: {
    natures: NatureAchat[];
    modesPaiement: Choix[];
    unites: Choix[];
    stades: Choix[];
    especes: Choix[];
    souchesParEspece: Record<string, string[]>;
  };
}
