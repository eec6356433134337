// A file chosen by the user, handed to the host or the server a piece at a time: a large file does not
// fit in one message, and the same pieces go through the window and through a browser.

import type { Reponse } from './passerelle';

// 6 MiB of the file per message (8 MiB once in Base64).
export const MORCEAU = 6 * 1024 * 1024;

export function base64(octets: Uint8Array): string {
  let binaire = '';
  for (let debut = 0; debut < octets.length; debut += 0x8000) {
    binaire += String.fromCharCode(...octets.subarray(debut, debut + 0x8000));
  }
  return btoa(binaire);
}

/**
 * Sends the file in pieces through `envoyerMorceau` (the piece in Base64, whether it is the last); stops at
 * the first refusal. `fini` tells when an answer ends the sending; `progres` receives 0 to 100.
 */
export async function envoyerEnMorceaux<T extends object>(
  fichier: Blob,
  envoyerMorceau: (morceau: string, dernier: boolean) => Promise<Reponse<T>>,
  fini: (reponse: T) => boolean,
  progres: (pourcentage: number) => void = () => {},
): Promise<Reponse<T>> {
  let debut = 0;
  do {
    const fin = Math.min(fichier.size, debut + MORCEAU);
    const octets = new Uint8Array(await fichier.slice(debut, fin).arrayBuffer());
    const reponse = await envoyerMorceau(base64(octets), fin >= fichier.size);
    if (!reponse.ok) return reponse;
    debut = fin;
    progres(fichier.size === 0 ? 100 : Math.floor((debut * 100) / fichier.size));
    if (fini(reponse)) return reponse;
  } while (debut < fichier.size);
  return { ok: false, erreur: 'Envoi du fichier interrompu.' };
}
