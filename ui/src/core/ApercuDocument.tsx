import { useRef } from 'preact/hooks';
import { Dialogue } from './Dialogue';

interface Proprietes {
  titre: string;
  /** The whole self-contained page, as it was written to disk. */
  html: string;
  fermer: () => void;
}

/**
 * A printable document shown inside the application, for when no program could open its file: the same
 * page in a frame of its own (its scripts never run), printed from there alone.
 */
export function ApercuDocument({ titre, html, fermer }: Proprietes) {
  const cadre = useRef<HTMLIFrameElement>(null);
  return (
    <Dialogue legende="DOCUMENT IMPRIMABLE" titre={titre} fermer={fermer} large>
      <iframe ref={cadre} class="apercu-document" title={titre} srcDoc={html} sandbox="allow-same-origin allow-modals" />
      <div class="actions">
        <button type="button" class="bouton-secondaire" onClick={fermer}>
          Fermer
        </button>
        <button type="button" class="bouton-principal" onClick={() => cadre.current?.contentWindow?.print()}>
          🖨 Imprimer
        </button>
      </div>
    </Dialogue>
  );
}
