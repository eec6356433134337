import { useState } from 'preact/hooks';
import { ApercuDocument } from '../../core/ApercuDocument';
import { Dialogue } from '../../core/Dialogue';
import { LigneMessage, type TonMessage } from '../../core/LigneMessage';
import { ouvrirDossierDocuments } from '../../core/passerelle';
import type { DocumentImprime } from './imprimer';

interface Proprietes {
  /** "Facture VTE-0001", "Reçu REC-0001"… */
  titre: string;
  document: DocumentImprime;
  /** What is said once the document is open. */
  texteOuvert: string;
  fermer: () => void;
}

/** Said when the file is written but no program could show it. */
export function texteNonOuvert(chemin: string): string {
  return (
    'Aucun programme n’a pu ouvrir le document. Il est enregistré dans « ' +
    chemin +
    ' » : affichez-le ici pour l’imprimer, ou retrouvez-le dans le dossier des documents.'
  );
}

/**
 * The outcome of a print: the document opened, or, when no program could show it, where its file is and
 * the document shown in the application itself. Either way the folder of the documents, to print one again.
 */
export function ImpressionDocument({ titre, document, texteOuvert, fermer }: Proprietes) {
  const [apercu, setApercu] = useState(false);
  const [dossier, setDossier] = useState<{ texte: string; ton: TonMessage } | null>(null);
  if (apercu) return <ApercuDocument titre={titre} html={document.html} fermer={fermer} />;

  async function montrerDossier() {
    const reponse = await ouvrirDossierDocuments();
    setDossier(
      reponse.ok
        ? { texte: 'Dossier des documents : « ' + reponse.valeur + ' ».', ton: 'succes' }
        : { texte: reponse.erreur, ton: 'erreur' },
    );
  }

  return (
    <Dialogue legende="NIVOKA" titre={titre} fermer={fermer}>
      <p class="confirmation__phrase">{document.ouvert ? texteOuvert : texteNonOuvert(document.chemin)}</p>
      {dossier && <LigneMessage ton={dossier.ton}>{dossier.texte}</LigneMessage>}
      <div class="actions">
        {document.chemin && (
          <button type="button" class="bouton-secondaire" onClick={() => void montrerDossier()}>
            Ouvrir le dossier des documents
          </button>
        )}
        {!document.ouvert && (
          <button type="button" class="bouton-secondaire" onClick={() => setApercu(true)}>
            Afficher le document ici
          </button>
        )}
        <button type="button" class="bouton-principal" onClick={fermer}>
          OK
        </button>
      </div>
    </Dialogue>
  );
}
