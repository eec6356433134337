#include "production/recoltes/recoltes_commandes.h"

#include "api/table_commandes.h"
#include "production/recoltes/recoltes_saisie.h"
#include "production/recoltes/recoltes_stock.h"
#include "production/recoltes/recoltes_vue.h"

namespace nivoka {

void enregistrerCommandesRecoltes(TableCommandes& table) {
  table.enregistrer("production.lister", listerRecoltes);
  table.enregistrer("production.choix", choixRecoltes);
  table.enregistrer("production.options", optionsRecoltes);
  table.enregistrer("production.apercu", apercuRecolte);
  table.enregistrer("production.enregistrer", enregistrerRecolte);
  table.enregistrer("production.supprimer", supprimerRecolte);
  table.enregistrer("production.entrerEnStock", entrerRecolteEnStock);
}

}  // namespace nivoka
