// Files the page hands to the user: the desktop host writes them on disk; a plain
// browser gets a download (or a new tab) instead, so the same screens work in both.

import { commandeHote, estApplicationBureau } from './passerelle';
import type { PdfSaveResult, SauvegardeResultat } from './types';

const DOSSIER_NAVIGATEUR = 'Téléchargements du navigateur';
const CHEMIN_NAVIGATEUR = DOSSIER_NAVIGATEUR + ' / ';

/** Name of a backup document downloaded by the browser. */
export function nomFichierSauvegarde(horodatage: string, motif: string): string {
  const prefixe = motif === 'avant-restauration' ? 'avant-restauration' : 'sauvegarde';
  return prefixe + '-pisciculture-' + horodatage + '.json';
}

/** Name of a commercial document downloaded when the browser refuses a new tab. */
export function nomFichierDocumentCommercial(kind: string, reference: string): string {
  return kind + '-' + reference + '.html';
}

function declencherTelechargement(adresse: string, nomFichier: string): void {
  const lien = document.createElement('a');
  lien.href = adresse;
  lien.download = nomFichier;
  lien.style.display = 'none';
  document.body.appendChild(lien);
  lien.click();
  lien.remove();
}

/** Downloads `contenu` (its media type travels with the Blob) under `nomFichier`. */
export function telechargerFichier(nomFichier: string, contenu: Blob): void {
  const adresse = URL.createObjectURL(contenu);
  declencherTelechargement(adresse, nomFichier);
  // Released late: some engines start reading the address after click() returns.
  window.setTimeout(() => URL.revokeObjectURL(adresse), 30_000);
}

export async function enregistrerPdf(
  nomFichier: string,
  octets: Uint8Array<ArrayBuffer>,
  base64: string,
): Promise<PdfSaveResult> {
  if (estApplicationBureau()) {
    return commandeHote<PdfSaveResult>('save_report_pdf', { filename: nomFichier, contentB64: base64 });
  }
  telechargerFichier(nomFichier, new Blob([octets], { type: 'application/pdf' }));
  return { path: CHEMIN_NAVIGATEUR + nomFichier, opened: false };
}

export async function enregistrerCsv(nomFichier: string, contenu: string): Promise<string> {
  if (estApplicationBureau()) {
    return commandeHote<string>('save_report_csv', { filename: nomFichier, content: contenu });
  }
  telechargerFichier(nomFichier, new Blob([contenu], { type: 'text/csv;charset=utf-8' }));
  return CHEMIN_NAVIGATEUR + nomFichier;
}

export async function ouvrirDocumentCommercial(html: string, reference: string, kind: string): Promise<void> {
  if (estApplicationBureau()) {
    await commandeHote<unknown>('open_commercial_document', { html, reference, kind });
    return;
  }
  const adresse = URL.createObjectURL(new Blob([html], { type: 'text/html;charset=utf-8' }));
  // No "noopener" here: with it window.open always answers null and a refused tab could not be told apart.
  const onglet = window.open(adresse, '_blank');
  if (!onglet) declencherTelechargement(adresse, nomFichierDocumentCommercial(kind, reference));
  window.setTimeout(() => URL.revokeObjectURL(adresse), 60_000);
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
