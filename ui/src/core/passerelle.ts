// The only code that talks to the desktop host or to the browser-mode server.
// Every call answers the core's envelope and never rejects: a transport failure
// becomes a refusal with a French message, built in one place.

import {
  CHEMIN_NAVIGATEUR,
  afficherDansOnglet,
  montrerDocument,
  telechargerFichier,
} from './telechargement';
import { signalerSiModification } from './modifications';
import type { PdfSaveResult } from './types';

export type Reponse<T extends object = object> = ({ ok: true } & T) | { ok: false; erreur: string };

type Repondeur = (reponse: unknown) => void;

interface CanalHote {
  postMessage: (texte: string) => void;
}

declare global {
  interface Window {
    hote?: CanalHote;
    __nivokaRepondre?: (id: number | string, reponse: unknown) => void;
  }
}

const PLATEFORME_NAVIGATEUR = 'Navigateur de développement';
const CLE_JETON = 'nivoka-jeton';

/** True inside the desktop host; checked on each call because the host may inject its channel late. */
export function estApplicationBureau(): boolean {
  return typeof window !== 'undefined' && typeof window.hote?.postMessage === 'function';
}

type Refus = { ok: false; erreur: string };

// The refusals made here because no host or server answered at all, told apart from the ones they
// answered: only those let the file commands fall back on what the browser can do alone.
const sansReponse = new WeakSet<Refus>();

function refusSansReponse(erreur: string): Refus {
  const refus: Refus = { ok: false, erreur };
  sansReponse.add(refus);
  return refus;
}

function refusTransport(detail: string): Refus {
  return refusSansReponse("La commande n'a pas pu être transmise : " + detail);
}

function aucuneReponse(reponse: Reponse): boolean {
  return !reponse.ok && sansReponse.has(reponse);
}

function lireEnveloppe<T extends object>(brute: unknown): Reponse<T> {
  let valeur = brute;
  if (typeof valeur === 'string') {
    try {
      valeur = JSON.parse(valeur);
    } catch {
      return refusTransport('réponse illisible');
    }
  }
  if (typeof valeur !== 'object' || valeur === null) return refusTransport('réponse illisible');
  const enveloppe = valeur as { ok?: unknown; erreur?: unknown };
  if (enveloppe.ok === true) return valeur as Reponse<T>;
  if (enveloppe.ok === false) {
    return { ok: false, erreur: typeof enveloppe.erreur === 'string' ? enveloppe.erreur : 'refus sans message' };
  }
  return refusTransport('réponse sans statut');
}

// ---- Desktop: messages to window.hote, answers through window.__nivokaRepondre.

const enAttente = new Map<string, Repondeur>();
let prochainId = 1;

function installerRepondeur(): void {
  if (typeof window === 'undefined' || window.__nivokaRepondre) return;
  window.__nivokaRepondre = (id, reponse) => {
    const cle = String(id);
    const repondre = enAttente.get(cle);
    if (!repondre) return;
    enAttente.delete(cle);
    repondre(reponse);
  };
}

function appelerHote<T extends object>(commande: string, args: object): Promise<Reponse<T>> {
  installerRepondeur();
  const id = prochainId++;
  return new Promise((resolve) => {
    enAttente.set(String(id), (reponse) => resolve(lireEnveloppe<T>(reponse)));
    try {
      window.hote!.postMessage(JSON.stringify({ id, commande, arguments: args }));
    } catch (erreur) {
      enAttente.delete(String(id));
      resolve(refusTransport(messageDe(erreur)));
    }
  });
}

// ---- Browser mode: POST /api/<commande> with the session token.

let jetonRetenu: string | null = null;

/**
 * The server prints its address with ?jeton=…; the token is kept for the tab's
 * life (a reload after a restore must still work) and taken out of the address bar.
 */
function jetonSession(): string {
  if (jetonRetenu !== null) return jetonRetenu;
  let jeton = '';
  try {
    const adresse = new URL(window.location.href);
    const duLien = adresse.searchParams.get('jeton');
    if (duLien) {
      jeton = duLien;
      sessionStorage.setItem(CLE_JETON, jeton);
      adresse.searchParams.delete('jeton');
      window.history.replaceState(window.history.state, '', adresse.pathname + adresse.search + adresse.hash);
    } else {
      jeton = sessionStorage.getItem(CLE_JETON) ?? '';
    }
  } catch {
    // Storage refused (private mode): the token read from the address still serves this page.
  }
  jetonRetenu = jeton;
  return jeton;
}

async function appelerServeur<T extends object>(commande: string, args: object): Promise<Reponse<T>> {
  let texte: string;
  try {
    const reponse = await fetch('/api/' + commande, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', 'X-Nivoka-Jeton': jetonSession() },
      body: JSON.stringify(args),
    });
    texte = await reponse.text();
  } catch {
    // fetch only rejects when no answer came at all; its own text is the engine's, in English.
    return refusSansReponse(SERVEUR_MUET);
  }
  return lireEnveloppe<T>(texte);
}

/** The server of browser mode is stopped, or the network between the tab and it is gone. */
export const SERVEUR_MUET = 'Le serveur NIVOKA ne répond pas : relancez nivoka-serveur, puis réessayez.';

function messageDe(erreur: unknown): string {
  return erreur instanceof Error ? erreur.message : String(erreur);
}

/** Runs one core (or host) command; resolves with its envelope, never rejects. */
export async function appeler<T extends object = object>(
  commande: string,
  args: Record<string, unknown> = {},
): Promise<Reponse<T>> {
  const reponse = await (estApplicationBureau() ? appelerHote<T>(commande, args) : appelerServeur<T>(commande, args));
  if (reponse.ok) signalerSiModification(commande);
  return reponse;
}

/** Runs a host command and returns its `valeur`; a refusal becomes an Error carrying the host's text. */
export async function commandeHote<T>(commande: string, args: Record<string, unknown> = {}): Promise<T> {
  const reponse = await appeler<{ valeur: T }>(commande, args);
  if (!reponse.ok) throw new Error(reponse.erreur);
  return reponse.valeur;
}

/** Name of the operating system the host runs on; never fails. */
export async function nomPlateforme(): Promise<string> {
  if (!estApplicationBureau()) return PLATEFORME_NAVIGATEUR;
  const reponse = await appeler<{ valeur: unknown }>('platform_name');
  return reponse.ok && typeof reponse.valeur === 'string' ? reponse.valeur : PLATEFORME_NAVIGATEUR;
}

// ---- Files: the host writes and opens them, the browser-mode server too (it runs on the same
// machine); only when neither answers does the browser download them itself.

/**
 * Saves a report PDF in the user's downloads folder and opens it. Without any host, the browser
 * downloads it instead: `path` then names the browser's downloads and `opened` is false.
 */
export async function enregistrerPdf(
  nomFichier: string,
  octets: Uint8Array<ArrayBuffer>,
  base64: string,
): Promise<Reponse<{ valeur: PdfSaveResult }>> {
  const reponse = await appeler<{ valeur: PdfSaveResult }>('save_report_pdf', {
    filename: nomFichier,
    contentB64: base64,
  });
  if (!aucuneReponse(reponse)) return reponse;
  telechargerFichier(nomFichier, new Blob([octets], { type: 'application/pdf' }));
  return { ok: true, valeur: { path: CHEMIN_NAVIGATEUR + nomFichier, opened: false } };
}

/** Saves a CSV export in the user's downloads folder; `valeur` is its path. Same fallback as the PDF. */
export async function enregistrerCsv(nomFichier: string, texte: string): Promise<Reponse<{ valeur: string }>> {
  const reponse = await appeler<{ valeur: string }>('save_report_csv', { filename: nomFichier, content: texte });
  if (!aucuneReponse(reponse)) return reponse;
  telechargerFichier(nomFichier, new Blob([texte], { type: 'text/csv;charset=utf-8' }));
  return { ok: true, valeur: CHEMIN_NAVIGATEUR + nomFichier };
}

/**
 * A blank tab for a commercial document, opened at once in the click handler: a browser blocks a
 * window opened after an awaited call. Null when the browser refuses it, and always in the desktop
 * host, which shows the document itself.
 */
export function ouvrirOngletVide(): Window | null {
  if (estApplicationBureau() || typeof window === 'undefined') return null;
  // No "noopener": with it window.open always answers null and a refused tab could not be told apart.
  return window.open('', '_blank');
}

/** Where a commercial document was written, and whether the user sees it already. */
export interface DocumentEcrit {
  /** Its file on this computer ("" when only the browser holds it). */
  chemin: string;
  /** False when no program could show it: the page then offers to show it itself. */
  ouvert: boolean;
}

/**
 * Writes a commercial document (receipt, invoice, purchase order) and opens it for printing. In a browser,
 * pass what ouvrirOngletVide() gave in the click: the document is shown in that tab (the server's file://
 * path cannot be opened from an http page) and the server only writes it, so that it opens once; when the
 * browser refused the tab (null), the server opens it as the desktop host does. A refusal closes the blank
 * tab. Without any host, the browser shows the document itself: in the tab given, in a new tab, or as a
 * download named kind-reference.html.
 */
export async function ouvrirDocumentCommercial(
  html: string,
  reference: string,
  kind: string,
  onglet?: Window | null,
): Promise<Reponse<{ valeur: DocumentEcrit }>> {
  const ongletDonne = estApplicationBureau() ? undefined : onglet;
  const reponse = await appeler<{ valeur: { path: string; opened: boolean } }>('open_commercial_document', {
    html,
    reference,
    kind,
    ouvrir: !ongletDonne,
  });
  if (aucuneReponse(reponse)) {
    if (ongletDonne) afficherDansOnglet(ongletDonne, html);
    else montrerDocument(html, reference, kind);
    return { ok: true, valeur: { chemin: '', ouvert: true } };
  }
  if (!reponse.ok) {
    ongletDonne?.close();
    return reponse;
  }
  if (ongletDonne) afficherDansOnglet(ongletDonne, html);
  return { ok: true, valeur: { chemin: reponse.valeur.path, ouvert: Boolean(ongletDonne) || reponse.valeur.opened } };
}

/** Shows the folder of the commercial documents with the file manager; answers its path. */
export async function ouvrirDossierDocuments(): Promise<Reponse<{ valeur: string }>> {
  return appeler<{ valeur: string }>('open_documents_folder');
}

if (typeof window !== 'undefined') {
  installerRepondeur();
  if (!estApplicationBureau()) jetonSession();
}
