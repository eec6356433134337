#include "production/echantillonnages/echantillonnages_commandes.h"

#include "api/table_commandes.h"
#include "production/echantillonnages/echantillonnages_saisie.h"
#include "production/echantillonnages/echantillonnages_vue.h"

namespace nivoka {

void enregistrerCommandesEchantillonnages(TableCommandes& table) {
  table.enregistrer("echantillonnages.lister", listerEchantillonnages);
  table.enregistrer("echantillonnages.options", optionsEchantillonnages);
  table.enregistrer("echantillonnages.courbe", courbeEchantillonnages);
  table.enregistrer("echantillonnages.apercu", apercuEchantillonnage);
  table.enregistrer("echantillonnages.enregistrer", enregistrerEchantillonnage);
  table.enregistrer("echantillonnages.supprimer", supprimerEchantillonnage);
}

}  // namespace nivoka
