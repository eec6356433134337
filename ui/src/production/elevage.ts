// Shapes of the pond and batch commands' answers (stored records are in core/types.ts), and the small
// hook their screens share. Every text here comes formatted from the core.

import { useState } from 'preact/hooks';
import type { Choix } from '../core/Champs';
import { appeler } from '../core/passerelle';
import type { Textes } from '../core/saisie';
import type { Bassin, Lot } from '../core/types';

export type FormulaireBassin = Textes<
  Bassin,
  | 'nom'
  | 'type'
  | 'fermeId'
  | 'surface'
  | 'profondeur'
  | 'densiteMax'
  | 'aeration'
  | 'assecMinJours'
  | 'region'
  | 'commune'
  | 'village'
  | 'latitude'
  | 'longitude'
  | 'statut'
  | 'observations'
>;

export type FormulaireLot = Textes<
  Lot,
  | 'nom'
  | 'espece'
  | 'souche'
  | 'stade'
  | 'fermeId'
  | 'bassinId'
  | 'origine'
  | 'fournisseur'
  | 'dateEmpoissonnement'
  | 'nombreInitial'
  | 'poidsMoyenInitial'
  | 'poidsCible'
  | 'responsable'
  | 'observations'
>;

/** A figure card: its value and the small line below. */
export interface Carte {
  valeur: string;
  detail: string;
}

export interface EtatBassin {
  libelle: string;
  /** True when the pond may receive a new batch. */
  disponible: boolean;
  detail: string;
}

export interface LigneBassin {
  id: string;
  code: string;
  icone: string;
  nom: string;
  /** The type, with " · aéré" when an aerator is installed. */
  type: string;
  ferme: string;
  surface: string;
  volume: string;
  charge: string;
  /** Load per m³ against the maximum density; null without volume. */
  densite: string | null;
  surdensite: boolean;
  localisation: string;
  gps: string;
  etat: EtatBassin;
  formulaire: FormulaireBassin;
}

export interface VueBassins {
  bassins: LigneBassin[];
  nombreTotal: number;
  cartes: Record<'bassins' | 'surface' | 'volume' | 'aeration', Carte>;
  modele: FormulaireBassin;
  choix: Record<'type' | 'fermeId' | 'aeration' | 'statut', Choix[]> & { densiteParType: Record<string, string> };
  avertissement: string | null;
}

/** A pond offered in a choice, with the farm a batch placed in it takes. */
export interface ChoixBassin extends Choix {
  fermeId: string;
}

export interface LigneLot {
  id: string;
  code: string;
  icone: string;
  nom: string;
  description: string;
  bassin: string;
  empoissonne: string;
  effectif: string;
  depart: string;
  survie: string;
  morts: string;
  poids: string;
  objectif: string;
  biomasse: string;
  densite: string | null;
  statut: string;
  enCours: boolean;
  /** "délai d’attente → …" while a withdrawal period runs; null otherwise. */
  attente: string | null;
  bassinChoix: Choix;
  formulaire: FormulaireLot;
}

export interface VueLots {
  lots: LigneLot[];
  nombreTotal: number;
  nombreBassins: number;
  aucuneFerme: boolean;
  cartes: Record<'enCours' | 'poissons' | 'biomasse' | 'survie', Carte>;
  modele: FormulaireLot;
  choix: Record<'espece' | 'stade' | 'origine' | 'fermeId', Choix[]> & {
    bassinId: ChoixBassin[];
    souchesParEspece: Record<string, string[]>;
    poidsCibleParEspece: Record<string, string>;
  };
  responsables: string[];
  filtresStatut: string[];
  issues: string[];
  aujourdhui: string;
  avertissement: string | null;
}

export interface FicheLot {
  titre: string;
  ligne: string;
  cartes: Record<'effectif' | 'poids' | 'croissance' | 'indice', Carte>;
  phrase: string;
  mouvements: { date: string; mouvement: string; motif: string }[];
  morts: string;
  mortalites: { date: string; morts: string; cause: string }[];
}

export interface Destinations {
  bassinActuel: string;
  destinations: (Choix & { selectionnable: boolean })[];
  aujourdhui: string;
}

/** A message of the screen: a result or a refusal. */
export interface Message {
  texte: string;
  ton: 'succes' | 'erreur';
}

/** What the pond and batch screens share: the open dialog, the screen's message, a confirmed deletion. */
export function useEcranElevage<D>(recharger: () => Promise<void>) {
  const [dialogue, setDialogue] = useState<D | null>(null);
  const [message, setMessage] = useState<Message | null>(null);
  const [occupe, setOccupe] = useState(false);
  const fermer = () => setDialogue(null);
  const reussi = (texte: string) => {
    setDialogue(null);
    setMessage({ texte, ton: 'succes' });
    void recharger();
  };
  const refuse = (texte: string) => setMessage({ texte, ton: 'erreur' });
  // The core counts again what points to the record: any answer closes the confirmation.
  async function supprimer(commande: string, id: string) {
    setOccupe(true);
    const reponse = await appeler<{ message: string }>(commande, { id });
    setOccupe(false);
    if (reponse.ok) {
      reussi(reponse.message);
    } else {
      setDialogue(null);
      refuse(reponse.erreur);
    }
  }
  return { dialogue, setDialogue, message, setMessage, occupe, fermer, reussi, refuse, supprimer };
}
