import type { ComponentChildren } from 'preact';

export type TonMessage = 'info' | 'succes' | 'alerte' | 'erreur';

/** A screen's or form's status line; an error is announced at once to assistive tools. */
export function LigneMessage({ ton = 'info', children }: { ton?: TonMessage; children: ComponentChildren }) {
  return (
    <p class={'ligne-message ligne-message--' + ton} role={ton === 'erreur' ? 'alert' : 'status'}>
      {children}
    </p>
  );
}
