#pragma once

// Shared by the commerce tests: the common fixture, plus a way to run a handler on a store of the
// test's choice.

#include <string>

#include "api/table_commandes.h"
#include "commerce/commerce.h"
#include "tests/outils/essai_noyau.h"

namespace nivoka::essais {

class EssaiCommerce : public EssaiNoyau {
 protected:
  // Runs a command's handler on a store of the test's choice (a read-only one, to see a refused write),
  // in a transaction as the core runs it.
  Json appelerSur(Magasin& magasin, const std::string& commande, const Json& arguments) {
    TableCommandes table;
    enregistrerCommandesCommerce(table);
    Transaction transaction(magasin);
    Contexte contexte{magasin, *horloge_};
    Json reponse = (*table.trouver(commande))(contexte, arguments);
    if (!estRefus(reponse) && !transaction.valider()) return refus(kRienEnregistre);
    return reponse;
  }
};

}  // namespace nivoka::essais
