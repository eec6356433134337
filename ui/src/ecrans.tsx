// The one place that names every screen the shell can show. A module without its
// own screen yet gets the "en préparation" card.

import type { Ecran, RegistreEcrans } from './core/ecran';
import { Finances } from './commerce/finances/Finances';
import { Stocks } from './commerce/stocks/Stocks';
import { Ventes } from './commerce/ventes/Ventes';
import { EcranEnPreparation } from './core/EcranEnPreparation';
import { Alertes } from './pilotage/alertes/Alertes';
import { Conseiller } from './pilotage/conseiller/Conseiller';
import { Decision } from './pilotage/decision/Decision';
import { Meteo } from './pilotage/meteo/Meteo';
import { National } from './pilotage/national/National';
import { Previsions } from './pilotage/previsions/Previsions';
import { Alimentation } from './production/alimentation/Alimentation';
import { Bassins } from './production/bassins/Bassins';
import { QualiteEau } from './production/eau/QualiteEau';
import { Echantillonnages } from './production/echantillonnages/Echantillonnages';
import { Lots } from './production/lots/Lots';
import { Recoltes } from './production/recoltes/Recoltes';
import { TableauDeBord } from './production/tableau_de_bord/TableauDeBord';
import { Rapports } from './rapports/Rapports';
import { Fermes } from './registre/fermes/Fermes';
import { FormulaireStructure } from './registre/parametres/FormulaireStructure';
import { Parametres } from './registre/parametres/Parametres';
import { Pisciculteurs } from './registre/pisciculteurs/Pisciculteurs';
import { Utilisateurs } from './registre/utilisateurs/Utilisateurs';
import { Ecloserie } from './sante/ecloserie/Ecloserie';
import { Geniteurs } from './sante/geniteurs/Geniteurs';
import { Sante } from './sante/interventions/Sante';
import { CarteSig } from './terrain/carte/CarteSig';
import { Equipements } from './terrain/equipements/Equipements';
import { Formations } from './terrain/formations/Formations';
import { Logistique } from './terrain/logistique/Logistique';
import { Personnel } from './terrain/personnel/Personnel';
import { Qualite } from './terrain/qualite/Qualite';
import { Transformation } from './terrain/transformation/Transformation';

const ecransModules: Partial<Record<string, Ecran>> = {
  dashboard: TableauDeBord,
  alertes: Alertes,
  parametres: Parametres,
  pisciculteurs: Pisciculteurs,
  fermes: Fermes,
  stocks: Stocks,
  finances: Finances,
  'ventes-achats': Ventes,
  bassins: Bassins,
  lots: Lots,
  echantillonnages: Echantillonnages,
  eau: QualiteEau,
  alimentation: Alimentation,
  production: Recoltes,
  sante: Sante,
  utilisateurs: Utilisateurs,
  equipements: Equipements,
  'ressources-humaines': Personnel,
  formations: Formations,
  'qualite-tracabilite': Qualite,
  logistique: Logistique,
  transformation: Transformation,
  geniteurs: Geniteurs,
  reproduction: Ecloserie,
  carte: CarteSig,
  'conseiller-intelligent': Conseiller,
  rapports: Rapports,
  'meteo-alertes': Meteo,
  previsions: Previsions,
  decision: Decision,
  national: National,
};

const EnPreparation: Ecran = ({ module }) => <EcranEnPreparation module={module} />;

export const registreEcrans: RegistreEcrans = {
  ecranDuModule: (id) => ecransModules[id] ?? EnPreparation,
  DialogueStructure: FormulaireStructure,
};
