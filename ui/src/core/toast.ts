import type { Reponse } from './passerelle';

const SEUIL_MESSAGE_LONG = 70;

/** A success is marked "✓ "; a refusal never is, so that it never reads as a success. */
export type TonToast = 'succes' | 'refus';

/** How long a toast stays: longer messages need more time to be read. */
export function dureeToast(message: string): number {
  // Counted in characters, not UTF-16 units, so an emoji counts once.
  return Array.from(message).length > SEUIL_MESSAGE_LONG ? 4_500 : 2_600;
}

/** The text the toast shows for a message of that tone. */
export function texteToast(message: string, ton: TonToast): string {
  return ton === 'succes' ? '✓ ' + message : message;
}

/** What a command's answer says in the toast: its message on success, its refusal otherwise. */
export function annonce(reponse: Reponse<{ message: string }>): [string, TonToast] {
  return reponse.ok ? [reponse.message, 'succes'] : [reponse.erreur, 'refus'];
}
