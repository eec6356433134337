/*
 * Binds each `lots.` command name to its handler and to the arguments it declares; the handlers do
 * the work, and this only fills the table it is given.
 */
#include "production/lots/lots_commandes.h"

#include "api/options.h"
#include "api/table_commandes.h"
#include "production/lots/lots_fiche.h"
#include "production/lots/lots_mouvements.h"
#include "production/lots/lots_saisie.h"
#include "production/lots/lots_vue.h"

namespace nivoka {

// The argument names must match the keys the handlers read: `transfererLot`, for instance, looks
// up `versBassinId`, `date` and `motif` by these very names.
void enregistrerCommandesLots(TableCommandes& table) {
  table.enregistrer("lots.lister", {{texte("recherche"), texte("statut"), nombre("limite")}}, listerLots);
  table.enregistrer("lots.choix", choixFormulaireLots);
  table.enregistrer("lots.options", signatureOptions(), optionsLots);
  table.enregistrer("lots.fiche", {{texte("id")}}, ficheLot);
  table.enregistrer("lots.biomasseDepart", {{nombre("nombreInitial"), nombre("poidsMoyenInitial")}},
                    biomasseDepart);
  table.enregistrer("lots.enregistrer", argumentsEnregistrerLot(), enregistrerLot);
  // `id` is added to the shared option arguments because `destinationsTransfert` reads both.
  table.enregistrer("lots.destinations", signatureOptions({texte("id")}), destinationsTransfert);
  table.enregistrer("lots.transferer", {{texte("id"), texte("versBassinId"), texte("date"), texte("motif")}},
                    transfererLot);
  table.enregistrer("lots.cloturer", {{texte("id"), texte("issue"), texte("date"), texte("motif")}},
                    cloturerLot);
  table.enregistrer("lots.supprimer", {{texte("id")}}, supprimerLot);
}

}  // namespace nivoka
