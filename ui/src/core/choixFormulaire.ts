import { useEffect, useState } from 'preact/hooks';
import { appeler } from './passerelle';

export interface ChoixFormulaire<T> {
  /** The lists the form offers; null while none is open and until the core answers for this opening. */
  choix: T | null;
  /** The French refusal, if the core could not answer. */
  erreur: string | null;
}

interface Reponse<T> extends ChoixFormulaire<T> {
  /** The opening these choices were asked for. */
  pour: unknown;
}

/**
 * A form's choices (batches, ponds, farms… with their state) asked when the form opens, not carried by
 * every page of its screen: a national register offers thousands of them. Asked again each time
 * `ouvert` changes to another open dialogue, since a save may have changed them.
 *
 * An answer counts only for the opening that asked for it: a form reopened before the last one's answer
 * was cleared would otherwise be drawn with the old choices, then drawn again empty when the new ones
 * arrive, losing what the user had typed in between.
 */
export function useChoixFormulaire<T extends object>(commande: string, ouvert: unknown): ChoixFormulaire<T> {
  const [reponse, setReponse] = useState<Reponse<T> | null>(null);
  useEffect(() => {
    if (!ouvert) return;
    let actuel = true;
    void appeler<T>(commande, {}).then((lu) => {
      if (!actuel) return;
      setReponse(
        lu.ok ? { pour: ouvert, choix: lu, erreur: null } : { pour: ouvert, choix: null, erreur: lu.erreur },
      );
    });
    return () => {
      actuel = false;
    };
  }, [commande, ouvert]);
  if (!ouvert || reponse?.pour !== ouvert) return { choix: null, erreur: null };
  return { choix: reponse.choix, erreur: reponse.erreur };
}
