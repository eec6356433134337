#pragma once

#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;

// The four cards of "Impact économique" ({libelle, valeur, detail}): receipts, expenses and balance of the
// cash book (entries of type "Recette" and "Dépense"), the stock's distinct product names and its items at
// their alert threshold. Read from the totals the derived tables keep, never from the registers' texts.
Json impactEconomique(const Magasin& magasin);

}  // namespace nivoka
