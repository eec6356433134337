// Backups handed to the user: the host writes them on disk; a plain browser downloads them instead,
// so the same screens work in both. Reports and commercial documents go through passerelle.ts, which
// the browser-mode server answers as the host does.

import { commandeHote, estApplicationBureau } from './passerelle';
import { CHEMIN_NAVIGATEUR, DOSSIER_NAVIGATEUR, telechargerFichier } from './telechargement';
import type { SauvegardeResultat } from './types';

/** Name of a backup document downloaded by the browser. */
export function nomFichierSauvegarde(horodatage: string, motif: string): string {
  const prefixe = motif === 'avant-restauration' ? 'avant-restauration' : 'sauvegarde';
  return prefixe + '-pisciculture-' + horodatage + '.json';
}

export async function enregistrerSauvegarde(
  contenu: string,
  horodatage: string,
  motif: string,
): Promise<SauvegardeResultat> {
  if (estApplicationBureau()) {
    return commandeHote<SauvegardeResultat>('save_backup', { contenu, horodatage, motif });
  }
  const nomFichier = nomFichierSauvegarde(horodatage, motif);
  telechargerFichier(nomFichier, new Blob([contenu], { type: 'application/json' }));
  return { path: CHEMIN_NAVIGATEUR + nomFichier, dossier: DOSSIER_NAVIGATEUR };
}

export async function ouvrirDossierSauvegardes(): Promise<string> {
  if (estApplicationBureau()) return commandeHote<string>('open_backup_folder');
  return DOSSIER_NAVIGATEUR;
}
