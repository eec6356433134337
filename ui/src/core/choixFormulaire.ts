import { useEffect, useState } from 'preact/hooks';
import { appeler } from './passerelle';

export interface ChoixFormulaire<T> {
  /** The lists the form offers; null while none is open and until the core answers. */
  choix: T | null;
  /** The French refusal, if the core could not answer. */
  erreur: string | null;
}

/**
 * A form's choices (batches, ponds, farms… with their state) asked when the form opens, not carried by
 * every page of its screen: a national register offers thousands of them. Asked again each time
 * `ouvert` changes to another open dialogue, since a save may have changed them.
 */
export function useChoixFormulaire<T extends object>(commande: string, ouvert: unknown): ChoixFormulaire<T> {
  const [etat, setEtat] = useState<ChoixFormulaire<T>>({ choix: null, erreur: null });
  useEffect(() => {
    setEtat({ choix: null, erreur: null });
    if (!ouvert) return;
    let actuel = true;
    void appeler<T>(commande, {}).then((reponse) => {
      if (!actuel) return;
      setEtat(reponse.ok ? { choix: reponse, erreur: null } : { choix: null, erreur: reponse.erreur });
    });
    return () => {
      actuel = false;
    };
  }, [commande, ouvert]);
  return etat;
}
