#include "api/commandes.h"

#include "commerce/commerce.h"
#include "production/alimentation.h"
#include "production/bassins_commandes.h"
#include "production/echantillonnages_commandes.h"
#include "production/lots_commandes.h"
#include "production/qualite_eau_commandes.h"
#include "production/recoltes_commandes.h"
#include "production/references.h"
#include "registre/fermes.h"
#include "registre/pisciculteurs.h"
#include "registre/structure.h"
#include "sante/sante_commandes.h"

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
}

}  // namespace nivoka
