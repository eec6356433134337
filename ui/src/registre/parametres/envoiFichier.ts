// A backup file chosen by the user, handed to the host a piece at a time: a decade of records does not
// fit in one message, and the same pieces go through the window and through a browser.

import { appeler, type Reponse } from '../../core/passerelle';

// 6 MiB of the file per message (8 MiB once in Base64).
const MORCEAU = 6 * 1024 * 1024;

function base64(octets: Uint8Array): string {
  let binaire = '';
  for (let debut = 0; debut < octets.length; debut += 0x8000) {
    binaire += String.fromCharCode(...octets.subarray(debut, debut + 0x8000));
  }
  return btoa(binaire);
}

/** Sends the file; answers where the host keeps it, or its refusal. `progres` receives 0 to 100. */
export async function envoyerFichier(
  fichier: Blob,
  progres: (pourcentage: number) => void,
): Promise<Reponse<{ chemin: string }>> {
  let envoi = '';
  let debut = 0;
  do {
    const fin = Math.min(fichier.size, debut + MORCEAU);
    const octets = new Uint8Array(await fichier.slice(debut, fin).arrayBuffer());
    const reponse = await appeler<{ valeur: { envoi: string; chemin?: string } }>('sauvegarde.recevoir', {
      envoi,
      morceau: base64(octets),
      dernier: fin >= fichier.size,
    });
    if (!reponse.ok) return reponse;
    envoi = reponse.valeur.envoi;
    debut = fin;
    progres(fichier.size === 0 ? 100 : Math.floor((debut * 100) / fichier.size));
    if (reponse.valeur.chemin !== undefined) return { ok: true, chemin: reponse.valeur.chemin };
  } while (debut < fichier.size);
  return { ok: false, erreur: 'Envoi du fichier interrompu.' };
}
