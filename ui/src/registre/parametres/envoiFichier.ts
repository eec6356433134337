// A backup file chosen by the user, handed to the host a piece at a time: a decade of records does not
// fit in one message.

import { envoyerEnMorceaux } from '../../core/envoiMorceaux';
import { appeler, type Reponse } from '../../core/passerelle';

type Recu = { valeur: { envoi: string; chemin?: string } };

/**
 * Sends the file; answers the identifier the host keeps its copy under (the restore names it, never a
 * path), or its refusal. `progres` receives 0 to 100.
 */
export async function envoyerFichier(
  fichier: Blob,
  progres: (pourcentage: number) => void,
): Promise<Reponse<{ envoi: string }>> {
  let envoi = '';
  const reponse = await envoyerEnMorceaux<Recu>(
    fichier,
    async (morceau, dernier) => {
      const recu = await appeler<Recu>('sauvegarde.recevoir', { envoi, morceau, dernier });
      if (recu.ok) envoi = recu.valeur.envoi;
      return recu;
    },
    (recu) => recu.valeur.chemin !== undefined,
    progres,
  );
  if (!reponse.ok) return reponse;
  return { ok: true, envoi: reponse.valeur.envoi };
}
