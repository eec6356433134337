import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import { appeler, type Reponse } from './passerelle';

export interface EtatRequete<T> {
  /** The last successful answer; null until the first one arrives. */
  donnees: T | null;
  /** The French refusal of the last attempt, if it failed. */
  erreur: string | null;
  /** Asks again, e.g. after a command changed the records. */
  recharger: () => Promise<void>;
}

/** Runs a query command when the screen opens and whenever `cle` changes. */
export function useRequete<T extends object>(
  commande: string,
  args: Record<string, unknown> = {},
  cle = '',
): EtatRequete<T> {
  const [donnees, setDonnees] = useState<T | null>(null);
  const [erreur, setErreur] = useState<string | null>(null);
  const argsTexte = JSON.stringify(args);
  // While the user types a search, answers may come back out of order: only the latest request counts.
  const derniere = useRef(0);
  const recharger = useCallback(async () => {
    const numero = ++derniere.current;
    const reponse: Reponse<T> = await appeler<T>(commande, JSON.parse(argsTexte) as Record<string, unknown>);
    if (numero !== derniere.current) return;
    if (reponse.ok) {
      setDonnees(reponse);
      setErreur(null);
    } else {
      setErreur(reponse.erreur);
    }
  }, [commande, argsTexte]);
  useEffect(() => {
    void recharger();
  }, [recharger, cle]);
  return { donnees, erreur, recharger };
}

/** A figure the core computes from values being typed (volume, starting biomass); "" until it answers. */
export function useApercu(commande: string, args: Record<string, string>, champ: string): string {
  const { donnees } = useRequete<Record<string, unknown>>(commande, args);
  return donnees ? String(donnees[champ]) : '';
}
