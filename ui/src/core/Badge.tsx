import type { ComponentChildren } from 'preact';

export type TonBadge = 'vert' | 'ambre' | 'rouge' | 'gris' | 'bleu';

/** A short status label in a coloured pill. */
export function Badge({ ton, children }: { ton: TonBadge; children: ComponentChildren }) {
  return <span class={'badge badge--' + ton}>{children}</span>;
}
