import type { ComponentChildren } from 'preact';
import { EnTeteModule } from '../core/EnTeteModule';
import { LigneMessage } from '../core/LigneMessage';
import { BoiteMessage } from './AffichageElevage';
import type { Message } from './elevage';

interface Proprietes {
  surtitre: string;
  titre: string;
  texte: ComponentChildren;
  action: { libelle: string; executer: () => void; desactive?: boolean };
  /** The refusal of the screen's query. */
  erreur: string | null;
  /** What the core says about a stored list it could not read. */
  avertissement: string | null | undefined;
  message: Message | null;
  effacerMessage: () => void;
}

/** The top of a follow-up screen (samplings, water): its banner, then what it has to say. */
export function EnTeteSuivi({ erreur, avertissement, message, effacerMessage, ...banniere }: Proprietes) {
  return (
    <>
      <EnTeteModule {...banniere} />
      {erreur && <LigneMessage ton="erreur">{erreur}</LigneMessage>}
      {avertissement && <LigneMessage ton="erreur">{avertissement}</LigneMessage>}
      <BoiteMessage message={message} effacer={effacerMessage} />
    </>
  );
}
