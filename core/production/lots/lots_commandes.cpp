#include "production/lots/lots_commandes.h"

#include "api/table_commandes.h"
#include "production/lots/lots_fiche.h"
#include "production/lots/lots_mouvements.h"
#include "production/lots/lots_saisie.h"
#include "production/lots/lots_vue.h"

namespace nivoka {

void enregistrerCommandesLots(TableCommandes& table) {
  table.enregistrer("lots.lister", listerLots);
  table.enregistrer("lots.choix", choixFormulaireLots);
  table.enregistrer("lots.options", optionsLots);
  table.enregistrer("lots.fiche", ficheLot);
  table.enregistrer("lots.biomasseDepart", biomasseDepart);
  table.enregistrer("lots.enregistrer", enregistrerLot);
  table.enregistrer("lots.destinations", destinationsTransfert);
  table.enregistrer("lots.transferer", transfererLot);
  table.enregistrer("lots.cloturer", cloturerLot);
  table.enregistrer("lots.supprimer", supprimerLot);
}

}  // namespace nivoka
