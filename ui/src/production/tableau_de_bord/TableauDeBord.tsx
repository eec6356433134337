import { EcranEnPreparation } from '../../core/EcranEnPreparation';
import type { ProprietesEcran } from '../../core/ecran';

/** Home screen, for now reduced to the way into the profile form. */
export function TableauDeBord({ module, ouvrirStructure }: ProprietesEcran) {
  return <EcranEnPreparation module={module} action={{ libelle: 'Configurer la structure', lancer: ouvrirStructure }} />;
}
