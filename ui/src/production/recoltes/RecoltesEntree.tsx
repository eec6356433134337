import { Question } from '../../core/Question';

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
    <Question
      legende="MODULE RÉCOLTES"
      titre="Entrer en stock"
      libelleNon="Annuler"
      libelleOui="Confirmer"
      non={annuler}
      oui={confirmer}
      occupe={occupe}
    >
      {question}
    </Question>
  );
}
