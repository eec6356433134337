// The progress of a backup file being checked or restored: the host or the browser-mode server answers
// `sauvegarde.progression` without waiting for the store, and the panel shows it in figures.

import { formatNombre } from '../../core/formats';
import { appeler } from '../../core/passerelle';

/** How often a running check or restore is asked how far it is. */
export const INTERVALLE_PROGRESSION_MS = 400;

export interface ProgressionSauvegarde {
  enCours: boolean;
  /** 1 check, 2 safety copy, 3 restore, 4 the screens' tables derived again. */
  etape: number;
  octets: number;
  /** The file's size; 0 when not known (the safety copy). */
  total: number;
}

function megaoctets(octets: number): string {
  return formatNombre(Math.round(octets / 1e6), 0) + ' Mo';
}

/** The progress line; "" when nothing runs. */
export function texteProgression(progression: ProgressionSauvegarde): string {
  if (!progression.enCours) return '';
  if (progression.etape === 4) return 'Préparation des écrans…';
  if (progression.etape === 2) return 'Copie de sécurité : ' + megaoctets(progression.octets) + ' écrits';
  const nom = progression.etape === 1 ? 'Contrôle du fichier' : 'Restauration des données';
  if (progression.total === 0) return nom + '…';
  const pourcent = Math.floor((progression.octets * 100) / progression.total);
  return (
    nom + ' : ' + pourcent + ' % (' + megaoctets(progression.octets) + ' sur ' + megaoctets(progression.total) + ')'
  );
}

/** Runs `operation`; `suivre` gets each progress line while it runs, then "". */
export async function avecProgression<T>(operation: () => Promise<T>, suivre: (texte: string) => void): Promise<T> {
  let termine = false;
  const minuterie = setInterval(() => {
    void appeler<{ valeur: ProgressionSauvegarde }>('sauvegarde.progression').then((reponse) => {
      if (!termine && reponse.ok) suivre(texteProgression(reponse.valeur));
    });
  }, INTERVALLE_PROGRESSION_MS);
  try {
    return await operation();
  } finally {
    termine = true;
    clearInterval(minuterie);
    suivre('');
  }
}
