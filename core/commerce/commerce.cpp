#include "commerce/commerce.h"

#include "commerce/finances.h"
#include "commerce/fiscalite.h"
#include "commerce/stocks.h"

namespace nivoka {

void enregistrerCommandesCommerce(TableCommandes& table) {
  enregistrerCommandesStocks(table);
  enregistrerCommandesFinances(table);
  enregistrerCommandesFiscalite(table);
}

}  // namespace nivoka
