// What a plain browser does with a file the page hands to the user when no host writes it: a
// download, or the page in a tab. Nothing here talks to the host or the server.

export const DOSSIER_NAVIGATEUR = 'Téléchargements du navigateur';
export const CHEMIN_NAVIGATEUR = DOSSIER_NAVIGATEUR + ' / ';

// Object addresses are released late: some engines start reading them after click() or the
// navigation returns, and a document tab must still be able to print.
const DELAI_LIBERATION_FICHIER = 30_000;
const DELAI_LIBERATION_DOCUMENT = 60_000;
const TYPE_HTML = 'text/html;charset=utf-8';

/** Name of a commercial document downloaded when the browser refuses a new tab. */
export function nomFichierDocumentCommercial(kind: string, reference: string): string {
  return kind + '-' + reference + '.html';
}

function adresseTemporaire(contenu: Blob, delai: number): string {
  const adresse = URL.createObjectURL(contenu);
  window.setTimeout(() => URL.revokeObjectURL(adresse), delai);
  return adresse;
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
  declencherTelechargement(adresseTemporaire(contenu, DELAI_LIBERATION_FICHIER), nomFichier);
}

/** Shows an HTML document in a tab the page opened itself. */
export function afficherDansOnglet(onglet: Window, html: string): void {
  onglet.location.href = adresseTemporaire(new Blob([html], { type: TYPE_HTML }), DELAI_LIBERATION_DOCUMENT);
}

/** Shows an HTML document in a new tab or, when the browser refuses the tab, downloads it. */
export function montrerDocument(html: string, reference: string, kind: string): void {
  const adresse = adresseTemporaire(new Blob([html], { type: TYPE_HTML }), DELAI_LIBERATION_DOCUMENT);
  // No "noopener" here: with it window.open always answers null and a refused tab could not be told apart.
  const onglet = window.open(adresse, '_blank');
  if (!onglet) declencherTelechargement(adresse, nomFichierDocumentCommercial(kind, reference));
}
