import { appeler } from './passerelle';

/** How far the core's preparation of the data has gone (`demarrage.preparation`). */
export interface EtatPreparation {
  prete: boolean;
  pourcentage: number;
}

export function textePreparation(pourcentage: number): string {
  return 'Préparation des données : ' + String(Math.max(0, Math.min(100, Math.round(pourcentage)))) + ' %';
}

const INTERVALLE_MS = 250;

/**
 * Waits until the core has prepared the data (an older folder's derived tables are rebuilt at its first
 * opening), telling `montrer` each percentage it reports. A refused or unanswered call counts as ready: the
 * next command then says what is wrong.
 */
export async function attendrePreparation(
  montrer: (pourcentage: number) => void,
  attendre: (ms: number) => Promise<void> = (ms) => new Promise((fin) => window.setTimeout(fin, ms)),
): Promise<void> {
  for (;;) {
    const reponse = await appeler<EtatPreparation>('demarrage.preparation');
    if (!reponse.ok || reponse.prete) return;
    montrer(reponse.pourcentage);
    await attendre(INTERVALLE_MS);
  }
}
