import { Dialogue } from '../../core/Dialogue';

interface Proprietes {
  /** "Entrer 25 kg de REC-0001 dans un nouvel article de stock ? Cette opération est irréversible." */
  question: string;
  annuler: () => void;
  confirmer: () => void;
  occupe: boolean;
}

/** The yes/no question before a harvest enters the stock register for good. */
export function RecoltesEntree({ question, annuler, confirmer, occupe }: Proprietes) {
  return (
    <Dialogue legende="MODULE RÉCOLTES" titre="Entrer en stock" fermer={annuler}>
      <p class="confirmation__phrase">{question}</p>
      <div class="actions">
        <button type="button" class="bouton-secondaire" onClick={annuler}>
          Annuler
        </button>
        <button type="button" class="bouton-principal" onClick={confirmer} disabled={occupe}>
          Confirmer
        </button>
      </div>
    </Dialogue>
  );
}
