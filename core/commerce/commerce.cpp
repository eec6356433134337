#include "commerce/commerce.h"

#include "commerce/finances/finances.h"
#include "commerce/finances/fiscalite.h"
#include "commerce/stocks/stocks.h"

namespace nivoka {

void enregistrerCommandesCommerce(TableCommandes& table) {
  enregistrerCommandesStocks(table);
  enregistrerCommandesFinances(table);
  enregistrerCommandesFiscalite(table);
}

}  // namespace nivoka
