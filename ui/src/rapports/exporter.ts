// One export of the reports screen: the host or the browser-mode server reads the registers and writes
// the file in the downloads folder; while it works, its progress is asked for and shown.

import { formatNombre } from '../core/formats';
import { appeler, type Reponse } from '../core/passerelle';
import type { FichierRapport, FormatRapport, ProgressionRapport } from './reponses';

/** How often a running export is asked how far it is. */
export const INTERVALLE_PROGRESSION_MS = 400;

/** The message box that follows an export, as the writers word it. */
export function messageExport(format: FormatRapport, reponse: Reponse<{ valeur: FichierRapport }>): string {
  if (format === 'pdf') {
    if (!reponse.ok) return "Impossible d'exporter le PDF : " + reponse.erreur;
    return (reponse.valeur.opened ? 'PDF enregistré et ouvert : ' : 'PDF enregistré : ') + reponse.valeur.path;
  }
  if (!reponse.ok) return "Impossible d'enregistrer le CSV : " + reponse.erreur;
  return 'CSV enregistré : ' + reponse.valeur.path;
}

/** The progress line of a running export; "" before it has anything to say. */
export function texteProgression(progression: ProgressionRapport): string {
  if (!progression.enCours) return '';
  if (progression.etape === 0 || progression.total === 0) return 'Préparation du rapport…';
  const lignes = formatNombre(progression.lignes, 0) + ' / ' + formatNombre(progression.total, 0) + ' lignes';
  return (progression.etape === 1 ? 'Lecture des registres : ' : 'Écriture du fichier : ') + lignes;
}

/** Runs the export; `suivre` gets each progress line while it runs. Resolves with the message to show. */
export async function exporterRapport(
  rapport: string,
  format: FormatRapport,
  suivre: (texte: string) => void,
): Promise<string> {
  let termine = false;
  const minuterie = setInterval(() => {
    void appeler<{ valeur: ProgressionRapport }>('rapports.progression', { rapport, format }).then((reponse) => {
      if (!termine && reponse.ok) suivre(texteProgression(reponse.valeur));
    });
  }, INTERVALLE_PROGRESSION_MS);
  try {
    const reponse = await appeler<{ valeur: FichierRapport }>('rapports.exporter', { rapport, format });
    return messageExport(format, reponse);
  } finally {
    termine = true;
    clearInterval(minuterie);
    suivre('');
  }
}
