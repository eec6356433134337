// The production reference tables (species, pond types, stages, origins, harvest products…) live in the
// core; the page asks for them once and every screen reads this one copy.

import { useEffect, useState } from 'preact/hooks';
import { appeler } from './passerelle';

export interface Espece {
  code: string;
  libelle: string;
  souches: string[];
  dureeIncubationJours: number;
  poidsCible: number;
  tMin: number;
  tMax: number;
  o2Min: number;
  icone: string;
}

export interface TypeBassin {
  type: string;
  densiteMax: number;
  icone: string;
}

export interface ProduitRecolte {
  produit: string;
  unite: string;
  icone: string;
  lieuStockage: string;
}

export interface References {
  especes: Espece[];
  typesBassin: TypeBassin[];
  /** Shown beside a pond whose type is outside the table. */
  iconeBassinInconnu: string;
  stades: string[];
  originesLot: string[];
  motifsSortieGeniteur: string[];
  produitsRecolte: ProduitRecolte[];
  /** Proposed for a product outside the table. */
  uniteProduitParDefaut: string;
  unitesRecolte: string[];
  typesPeche: string[];
}

let enCours: Promise<References | null> | null = null;

/** The tables, asked once; a failed call is forgotten so that the next screen asks again. */
export function lireReferences(): Promise<References | null> {
  enCours ??= appeler<{ references: References }>('references.lire').then((reponse) => {
    if (reponse.ok) return reponse.references;
    enCours = null;
    return null;
  });
  return enCours;
}

/** The tables for a screen: null until they have arrived. */
export function useReferences(): References | null {
  const [references, setReferences] = useState<References | null>(null);
  useEffect(() => {
    let actif = true;
    void lireReferences().then((lues) => {
      if (actif) setReferences(lues);
    });
    return () => {
      actif = false;
    };
  }, []);
  return references;
}
