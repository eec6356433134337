#include "api/commandes.h"

#include "commerce/commerce.h"
#include "production/alimentation/alimentation.h"
#include "production/bassins/bassins_commandes.h"
#include "production/eau/qualite_eau_commandes.h"
#include "production/echantillonnages/echantillonnages_commandes.h"
#include "production/lots/lots_commandes.h"
#include "production/recoltes/recoltes_commandes.h"
#include "production/references/references.h"
#include "registre/fermes/fermes.h"
#include "registre/parametres/structure.h"
#include "registre/pisciculteurs/pisciculteurs.h"
#include "sante/interventions/sante_commandes.h"
#include "sauvegarde/sauvegarde.h"
#include "terrain/carte/carte_commandes.h"

namespace nivoka {

void enregistrerToutesLesCommandes(TableCommandes& table) {
  enregistrerCommandesStructure(table);
  enregistrerCommandesReferences(table);
  enregistrerCommandesPisciculteurs(table);
  enregistrerCommandesFermes(table);
  enregistrerCommandesCommerce(table);
  enregistrerCommandesBassins(table);
  enregistrerCommandesLots(table);
  enregistrerCommandesEchantillonnages(table);
  enregistrerCommandesQualiteEau(table);
  enregistrerCommandesAlimentation(table);
  enregistrerCommandesRecoltes(table);
  enregistrerCommandesSante(table);
  enregistrerCommandesSauvegarde(table);
  enregistrerCommandesCarte(table);
}

}  // namespace nivoka
