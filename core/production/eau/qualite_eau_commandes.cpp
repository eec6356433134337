#include "production/eau/qualite_eau_commandes.h"

#include "api/table_commandes.h"
#include "production/eau/qualite_eau_saisie.h"
#include "production/eau/qualite_eau_vue.h"

namespace nivoka {

void enregistrerCommandesQualiteEau(TableCommandes& table) {
  table.enregistrer("eau.lister", listerQualiteEau);
  table.enregistrer("eau.options", optionsQualiteEau);
  table.enregistrer("eau.historique", historiqueEau);
  table.enregistrer("eau.enregistrer", enregistrerReleveEau);
  table.enregistrer("eau.supprimer", supprimerReleveEau);
}

}  // namespace nivoka
