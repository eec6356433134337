// An invoice or a receipt: the core builds the page from the stored records, the host files and opens it.

import { appeler, estApplicationBureau, ouvrirDocumentCommercial, ouvrirOngletVide } from '../../core/passerelle';
import type { DocumentCommercial } from './reponses';

/** A document written: its page (to be shown in the application when no program could), its file, and
 * whether the user sees it already. */
export interface DocumentImprime {
  html: string;
  chemin: string;
  ouvert: boolean;
}

export type Issue = ({ ok: true } & DocumentImprime) | { ok: false; etape: 'document' | 'ouverture'; erreur: string };

/**
 * Call from the click itself: in a browser, the tab that will show the page is opened before anything is
 * awaited, or the browser blocks it.
 */
export async function imprimer(commande: string, id: string): Promise<Issue> {
  const onglet = estApplicationBureau() ? null : ouvrirOngletVide();
  const reponse = await appeler<DocumentCommercial>(commande, { id });
  if (!reponse.ok) {
    onglet?.close();
    return { ok: false, etape: 'document', erreur: reponse.erreur };
  }
  const ouverture = await ouvrirDocumentCommercial(reponse.html, reponse.reference, reponse.kind, onglet);
  if (!ouverture.ok) return { ok: false, etape: 'ouverture', erreur: ouverture.erreur };
  return { ok: true, html: reponse.html, ...ouverture.valeur };
}
