const SEUIL_MESSAGE_LONG = 70;

/** How long a toast stays: longer messages need more time to be read. */
export function dureeToast(message: string): number {
  // Counted in characters, not UTF-16 units, so an emoji counts once.
  return Array.from(message).length > SEUIL_MESSAGE_LONG ? 4_500 : 2_600;
}
