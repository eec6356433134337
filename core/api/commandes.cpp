/*
 * Fills a command table by handing the same reference to each subsystem's registration function in
 * turn; it keeps no state and returns nothing. The Noyau constructor fills its table this way,
 * then adds "demarrage.etat" itself. The test over all commands fills a separate table with the
 * same call, so it does not meet that last command.
 */
#include "api/commandes.h"

#include "commerce/commerce.h"
#include "pilotage/alertes/alertes_commandes.h"
#include "pilotage/conseiller/conseiller_vue.h"
#include "pilotage/decision/decision_vue.h"
#include "pilotage/meteo/meteo_commandes.h"
#include "pilotage/national/national_vue.h"
#include "pilotage/previsions/previsions_vue.h"
#include "production/alimentation/alimentation.h"
#include "production/bassins/bassins_commandes.h"
#include "production/eau/qualite_eau_commandes.h"
#include "production/echantillonnages/echantillonnages_commandes.h"
#include "production/lots/lots_commandes.h"
#include "production/recoltes/recoltes_commandes.h"
#include "production/references/references.h"
#include "production/tableau_de_bord/tableau_de_bord_commandes.h"
#include "rapports/rapports_vue.h"
#include "registre/fermes/fermes.h"
#include "registre/parametres/structure.h"
#include "registre/pisciculteurs/pisciculteurs.h"
#include "registre/utilisateurs/utilisateurs.h"
#include "sante/ecloserie/ecloserie_commandes.h"
#include "sante/geniteurs/geniteurs_commandes.h"
#include "sante/interventions/sante_commandes.h"
#include "sauvegarde/sauvegarde.h"
#include "terrain/carte/carte_commandes.h"
#include "terrain/equipements/equipements.h"
#include "terrain/formations/formations.h"
#include "terrain/logistique/logistique.h"
#include "terrain/personnel/personnel.h"
#include "terrain/qualite/qualite.h"
#include "terrain/transformation/transformation.h"

namespace nivoka {

// Runs while Noyau is being constructed, before its store is opened, so registering cannot read
// any data: a handler gets the store later, through the Contexte of each call. A new subsystem
// needs its header above and its call here; a command name that the table lacks is refused by
// executerLus as "Commande inconnue". The test that walks table.noms() then covers the new
// commands with no change of its own, and expects each wrong kind to get its declared refusal.
void enregistrerToutesLesCommandes(TableCommandes& table) {
  enregistrerCommandesStructure(table);
  enregistrerCommandesReferences(table);
  enregistrerCommandesPisciculteurs(table);
  enregistrerCommandesFermes(table);
  enregistrerCommandesUtilisateurs(table);
  enregistrerCommandesCommerce(table);
  enregistrerCommandesBassins(table);
  enregistrerCommandesLots(table);
  enregistrerCommandesEchantillonnages(table);
  enregistrerCommandesQualiteEau(table);
  enregistrerCommandesAlimentation(table);
  enregistrerCommandesRecoltes(table);
  enregistrerCommandesTableauDeBord(table);
  enregistrerCommandesSante(table);
  enregistrerCommandesGeniteurs(table);
  enregistrerCommandesEcloserie(table);
  enregistrerCommandesSauvegarde(table);
  enregistrerCommandesEquipements(table);
  enregistrerCommandesPersonnel(table);
  enregistrerCommandesFormations(table);
  enregistrerCommandesQualite(table);
  enregistrerCommandesLogistique(table);
  enregistrerCommandesTransformation(table);
  enregistrerCommandesCarte(table);
  enregistrerCommandesAlertes(table);
  enregistrerCommandesConseiller(table);
  enregistrerCommandesRapports(table);
  enregistrerCommandesMeteo(table);
  enregistrerCommandesPrevisions(table);
  enregistrerCommandesDecision(table);
  enregistrerCommandesNational(table);
}

}  // namespace nivoka
