/*
 * Binds the command name "tableauDeBord.lire" to lireTableauDeBord, in the command table that the
 * caller passes.
 */
#include "production/tableau_de_bord/tableau_de_bord_commandes.h"

#include "api/table_commandes.h"
#include "production/tableau_de_bord/tableau_de_bord_vue.h"

namespace nivoka {

void enregistrerCommandesTableauDeBord(TableCommandes& table) {
  table.enregistrer("tableauDeBord.lire", lireTableauDeBord);
}

}  // namespace nivoka
