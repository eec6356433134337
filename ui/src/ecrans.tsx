// The one place that names every screen the shell can show. A module without its
// own screen yet gets the "en préparation" card.

import type { Ecran, RegistreEcrans } from './core/ecran';
import { Finances } from './commerce/Finances';
import { Stocks } from './commerce/Stocks';
import { EcranEnPreparation } from './core/EcranEnPreparation';
import { Alimentation } from './production/alimentation/Alimentation';
import { Bassins } from './production/Bassins';
import { QualiteEau } from './production/eau/QualiteEau';
import { Recoltes } from './production/Recoltes';
import { Echantillonnages } from './production/echantillonnages/Echantillonnages';
import { Lots } from './production/Lots';
import { TableauDeBord } from './production/TableauDeBord';
import { Fermes } from './registre/Fermes';
import { FormulaireStructure } from './registre/FormulaireStructure';
import { Parametres } from './registre/Parametres';
import { Pisciculteurs } from './registre/Pisciculteurs';
import { Sante } from './sante/Sante';

const ecransModules: Partial<Record<string, Ecran>> = {
  dashboard: TableauDeBord,
  parametres: Parametres,
  pisciculteurs: Pisciculteurs,
  fermes: Fermes,
  stocks: Stocks,
  finances: Finances,
  bassins: Bassins,
  lots: Lots,
  echantillonnages: Echantillonnages,
  eau: QualiteEau,
  alimentation: Alimentation,
  production: Recoltes,
  sante: Sante,
};

const EnPreparation: Ecran = ({ module }) => <EcranEnPreparation module={module} />;

export const registreEcrans: RegistreEcrans = {
  ecranDuModule: (id) => ecransModules[id] ?? EnPreparation,
  DialogueStructure: FormulaireStructure,
};
