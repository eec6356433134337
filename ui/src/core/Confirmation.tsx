import { Dialogue } from './Dialogue';
import { LigneMessage } from './LigneMessage';

interface Proprietes {
  /** "Supprimer ce stock ?" */
  titre: string;
  /** Words before the bold name, e.g. "Le stock ". */
  debut: string;
  code?: string;
  libelle: string;
  /** Chooses "supprimée" over "supprimé". */
  feminin?: boolean;
  /** Added after the sentence, e.g. " Le pisciculteur rattaché restera conservé." */
  suite?: string;
  annuler: () => void;
  confirmer: () => void;
  occupe?: boolean;
  message?: string | null;
}

export function Confirmation({ titre, debut, code, libelle, feminin, suite, annuler, confirmer, occupe, message }: Proprietes) {
  const nom = code ? code + ' · ' + libelle : libelle;
  return (
    <Dialogue legende="CONFIRMATION" titre={titre} fermer={annuler}>
      <p class="confirmation__phrase">
        {debut}
        <strong>{nom}</strong>
        {(feminin ? ' sera supprimée de cet ordinateur.' : ' sera supprimé de cet ordinateur.') + (suite ?? '')}
      </p>
      {message && <LigneMessage ton="erreur">{message}</LigneMessage>}
      <div class="actions">
        <button type="button" class="bouton-secondaire" onClick={annuler}>
          Annuler
        </button>
        <button type="button" class="bouton-danger" onClick={confirmer} disabled={occupe}>
          Supprimer définitivement
        </button>
      </div>
    </Dialogue>
  );
}
