#include "sante/ecloserie/ecloserie_commandes.h"

#include "api/table_commandes.h"
#include "sante/ecloserie/ecloserie_lot.h"
#include "sante/ecloserie/ecloserie_saisie.h"
#include "sante/ecloserie/ecloserie_vue.h"

namespace nivoka {

void enregistrerCommandesEcloserie(TableCommandes& table) {
  table.enregistrer("reproduction.lire", lireEcloserie);
  table.enregistrer("reproduction.options", optionsEcloserie);
  table.enregistrer("reproduction.calculs", calculsEcloserie);
  table.enregistrer("reproduction.enregistrer", enregistrerPonte);
  table.enregistrer("reproduction.eclosion", enregistrerEclosion);
  table.enregistrer("reproduction.mettreEnLot", mettreEnLot);
  table.enregistrer("reproduction.supprimer", supprimerPonte);
}

}  // namespace nivoka
