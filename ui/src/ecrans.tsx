// The one place that names every screen the shell can show. A module without its
// own screen yet gets the "en préparation" card.

import type { Ecran, RegistreEcrans } from './core/ecran';
import { EcranEnPreparation } from './core/EcranEnPreparation';
import { TableauDeBord } from './production/TableauDeBord';
import { FormulaireStructure } from './registre/FormulaireStructure';
import { Parametres } from './registre/Parametres';

const ecransModules: Partial<Record<string, Ecran>> = {
  dashboard: TableauDeBord,
  parametres: Parametres,
};

const EnPreparation: Ecran = ({ module }) => <EcranEnPreparation module={module} />;

export const registreEcrans: RegistreEcrans = {
  ecranDuModule: (id) => ecransModules[id] ?? EnPreparation,
  DialogueStructure: FormulaireStructure,
};
