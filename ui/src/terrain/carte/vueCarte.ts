import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import { appeler } from '../../core/passerelle';
import type { EtatCarte, VueCarte } from './types';

/**
 * The view the core draws for the state held by the page. While the user drags or turns the wheel the
 * state changes faster than views are drawn: one request at a time, and the latest state is asked next.
 */
export function useVueCarte(etat: EtatCarte) {
  const [carte, setCarte] = useState<VueCarte | null>(null);
  const [erreur, setErreur] = useState<string | null>(null);
  // The state to draw and how many times the records changed: a request is due when either differs from
  // the last one answered.
  const attendu = useRef({ texte: '', version: 0 });
  const enCours = useRef(false);
  const texte = JSON.stringify(etat);

  const demander = useCallback(async () => {
    if (enCours.current) return;
    enCours.current = true;
    try {
      let demande = { texte: '', version: -1 };
      while (demande.texte !== attendu.current.texte || demande.version !== attendu.current.version) {
        demande = { ...attendu.current };
        const reponse = await appeler<VueCarte>('carte.vue', JSON.parse(demande.texte) as Record<string, unknown>);
        if (reponse.ok) {
          setCarte(reponse);
          setErreur(null);
        } else {
          setErreur(reponse.erreur);
        }
      }
    } finally {
      enCours.current = false;
    }
  }, []);

  useEffect(() => {
    attendu.current = { ...attendu.current, texte };
    void demander();
  }, [texte, demander]);

  const recharger = useCallback(() => {
    attendu.current = { ...attendu.current, version: attendu.current.version + 1 };
    void demander();
  }, [demander]);

  return { carte, erreur, recharger };
}
