/*
 * Fills one command table with the commands of stocks, finances, taxes, sales and purchases by
 * calling each module's own registration function in turn.
 */
#include "commerce/commerce.h"

#include "commerce/achats/achats.h"
#include "commerce/finances/finances.h"
#include "commerce/finances/fiscalite.h"
#include "commerce/stocks/stocks.h"
#include "commerce/ventes/ventes.h"

namespace nivoka {

void enregistrerCommandesCommerce(TableCommandes& table) {
  enregistrerCommandesStocks(table);
  enregistrerCommandesFinances(table);
  enregistrerCommandesFiscalite(table);
  enregistrerCommandesVentes(table);
  enregistrerCommandesAchats(table);
}

}  // namespace nivoka
