// Where the keyboard may go while a modal dialog is open.

const CONTROLES =
  'a[href], button:not([disabled]), input:not([disabled]):not([type="hidden"]), select:not([disabled]), ' +
  'textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

/** The modal dialog on top: the last one in the page, since a dialog opened over another comes after it. */
export function auPremierPlan(dialogue: Element): boolean {
  const modaux = document.querySelectorAll('[role="dialog"][aria-modal="true"]');
  return modaux.length > 0 && modaux[modaux.length - 1] === dialogue;
}

/** The controls Tab reaches inside an element, in page order: shown and enabled ones only. */
export function focusables(racine: Element): HTMLElement[] {
  return Array.from(racine.querySelectorAll<HTMLElement>(CONTROLES)).filter(
    (element) => element.getClientRects().length > 0 && element.tabIndex >= 0,
  );
}
