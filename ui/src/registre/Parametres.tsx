import { EcranEnPreparation } from '../core/EcranEnPreparation';
import type { ProprietesEcran } from '../core/ecran';

/** Settings screen, for now reduced to the way into the profile form. */
export function Parametres({ module, ouvrirStructure }: ProprietesEcran) {
  return <EcranEnPreparation module={module} action={{ libelle: 'Modifier ma structure', lancer: ouvrirStructure }} />;
}
