// A manual backup made by the host from the whole store, for whoever needs one before going on (an update).

import { appeler } from './passerelle';

/** Resolves once the backup file is safely written; rejects with the host's French reason. */
export async function sauvegardeManuelle(): Promise<void> {
  const reponse = await appeler('sauvegarde.creer', { motif: 'manuelle' });
  if (!reponse.ok) throw new Error(reponse.erreur);
}
