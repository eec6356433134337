import { Question } from './Question';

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

export function Confirmation({
  titre,
  debut,
  code,
  libelle,
  feminin,
  suite,
  annuler,
  confirmer,
  occupe,
  message,
}: Proprietes) {
  const nom = code ? code + ' · ' + libelle : libelle;
  return (
    <Question
      titre={titre}
      libelleNon="Annuler"
      libelleOui="Supprimer définitivement"
      non={annuler}
      oui={confirmer}
      danger
      occupe={occupe}
      message={message}
    >
      {debut}
      <strong>{nom}</strong>
      {(feminin ? ' sera supprimée de cet ordinateur.' : ' sera supprimé de cet ordinateur.') + (suite ?? '')}
    </Question>
  );
}
