// Records as the core answers them. Field names are the stored ones, identical in C++.

/** Organisation profile, stored under the key `structure`. */
export interface Structure {
  nom: string;
  type: string;
  region: string;
  commune: string;
  responsable: string;
  /** Fields written by another version are kept and written back untouched. */
  [autre: string]: unknown;
}

/** Answer of the host's `save_report_pdf`. */
export interface PdfSaveResult {
  path: string;
  opened: boolean;
}

/** Answer of the host's `save_backup`. */
export interface SauvegardeResultat {
  path: string;
  dossier: string;
}

/** Stock item, collection `stocks`; `quantite` moves only through movements. */
export interface ArticleStock {
  produit: string;
  categorie: string;
  quantite: number;
  unite: string;
  emplacement: string;
  seuilAlerte: number;
  observations: string;
  id: string;
  code: string;
  createdAt: string;
  [autre: string]: unknown;
}

/** Stock movement, collection `mouvements`; never edited. */
export interface MouvementStock {
  id: string;
  stockId: string;
  stockCode: string;
  produit: string;
  type: string;
  quantite: number;
  avant: number;
  apres: number;
  motif: string;
  createdAt: string;
}

/** Income or expense entry, collection `finances`; protected when `origine` is set or a payment names it. */
export interface OperationFinanciere {
  type: string;
  dateOperation: string;
  libelle: string;
  categorie: string;
  montant: number;
  modePaiement: string;
  observations: string;
  id: string;
  code: string;
  createdAt: string;
  origine?: string;
  [autre: string]: unknown;
}

export interface Taxe {
  id: string;
  nom: string;
  taux: number;
}

/** Tax settings, key `fiscalite`. */
export interface ParametresFiscaux {
  pays: string;
  identifiantFiscal: string;
  taxes: Taxe[];
}

/** Tax breakdown of an amount, as a sale stores it in `fiscal`. */
export interface VentilationFiscale {
  pays: string;
  identifiantFiscal: string;
  ht: number;
  taxes: { nom: string; taux: number; montant: number }[];
  ttc: number;
}

/** Fish farmer, collection `pisciculteurs`. */
export interface Pisciculteur {
  nom: string;
  prenom: string;
  sexe: string;
  categorieAge: string;
  telephone: string;
  region: string;
  commune: string;
  village: string;
  especePrincipale: string;
  statut: string;
  id: string;
  code: string;
  createdAt: string;
  [autre: string]: unknown;
}

/** Farm, site or hatchery of a farmer, collection `fermes`. */
export interface Ferme {
  nom: string;
  pisciculteurId: string;
  type: string;
  systeme: string;
  sourceEau: string;
  region: string;
  departement: string;
  commune: string;
  village: string;
  superficie: number;
  orientation: string;
  statut: string;
  id: string;
  code: string;
  createdAt: string;
  [autre: string]: unknown;
}

/** Pond or cage, collection `bassins`; its state, volume and load are computed by the core. */
export interface Bassin {
  id: string;
  code: string;
  nom: string;
  type: string;
  fermeId: string;
  surface: number;
  profondeur: number;
  densiteMax: number;
  aeration: string;
  assecMinJours: number;
  region: string;
  commune: string;
  village: string;
  latitude: string;
  longitude: string;
  statut: string;
  observations: string;
  createdAt: string;
  updatedAt: string;
  [autre: string]: unknown;
}

/** One move of a batch between two ponds. */
export interface Transfert {
  id: string;
  date: string;
  deBassinId: string;
  versBassinId: string;
  motif: string;
}

/** Fish batch, collection `lots`; its live figures are computed by the core, never stored. */
export interface Lot {
  id: string;
  code: string;
  nom: string;
  espece: string;
  souche: string;
  stade: string;
  fermeId: string;
  bassinId: string;
  origine: string;
  fournisseur: string;
  dateEmpoissonnement: string;
  nombreInitial: number;
  poidsMoyenInitial: number;
  poidsCible: number;
  statut: string;
  dateFin: string;
  transferts: Transfert[];
  responsable: string;
  observations: string;
  reproductionId?: string;
  createdAt: string;
  updatedAt: string;
  [autre: string]: unknown;
}

/** Feed distribution, collection `distributions`; created only, with the stock exit `movementId`. */
export interface Distribution {
  id: string;
  code: string;
  date: string;
  lotId: string;
  stockId: string;
  stockCode: string;
  aliment: string;
  quantite: number;
  unite: string;
  movementId: string;
  observations: string;
  createdAt: string;
}

/** Harvest, collection `production`; a partial or total harvest of a batch, or production outside any batch. */
export interface Recolte {
  id: string;
  code: string;
  pisciculteurId: string;
  fermeId: string;
  typePeche: string;
  lotId: string;
  nombrePoissons: number;
  produit: string;
  dateProduction: string;
  quantite: number;
  unite: string;
  prixUnitaire: number;
  observations: string;
  createdAt: string;
  [autre: string]: unknown;
}

/** A harvest entered into stock, collection `productionEntrees`; never changed or removed. */
export interface EntreeProduction {
  productionId: string;
  productionCode: string;
  stockId: string;
  stockCode: string;
  movementId: string;
  quantity: number;
  unite: string;
  createdAt: string;
}

/** Control weighing of a batch, collection `echantillonnages`; created and deleted, never edited. */
export interface Echantillonnage {
  id: string;
  code: string;
  lotId: string;
  date: string;
  nbPeses: number;
  poidsTotal: number;
  poidsMoyen: number;
  tailleMoyenne: number;
  observations: string;
  createdAt: string;
}

/** Water reading of a pond, collection `eau`; null means not measured. */
export interface ReleveEau {
  id: string;
  code: string;
  bassinId: string;
  date: string;
  heure: string;
  temperature: number | null;
  oxygene: number | null;
  ph: number | null;
  ammoniac: number | null;
  nitrites: number | null;
  transparence: number | null;
  renouvellement: number | null;
  observations: string;
  createdAt: string;
}

/** Health event of a batch or a breeder, collection `sante`; the only source of mortality figures. */
export interface InterventionSante {
  id: string;
  code: string;
  createdAt: string;
  date: string;
  type: string;
  cible: string;
  lotId: string;
  geniteurId: string;
  nbMorts: number;
  motif: string;
  produit: string;
  dose: string;
  voie: string;
  veterinaire: string;
  cout: number;
  delaiAttenteJours: number;
  prochainRappel: string;
  statut: string;
  observations: string;
  nbTraites: number;
  financeId: string;
  [autre: string]: unknown;
}

export type Priorite = 'Urgent' | 'Attention' | 'Information';

/** A point needing attention, as the alert engine of the core computes it (never stored). */
export interface Alerte {
  id: string;
  priorite: Priorite;
  domaine: string;
  titre: string;
  detail: string;
  /** Id of the module that deals with it. */
  module: string;
}
