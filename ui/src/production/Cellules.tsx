import type { ComponentChildren } from 'preact';

/** A table cell's figure or name with a small second line below it. */
export function Cellule({ principal, detail, gras }: { principal: ComponentChildren; detail?: string | null; gras?: boolean }) {
  return (
    <>
      {gras ? <strong>{principal}</strong> : principal}
      {detail !== undefined && detail !== null && <span class="elevage-sous-ligne">{detail}</span>}
    </>
  );
}
