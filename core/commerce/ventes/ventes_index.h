#pragma once

#include "stockage/index_listes.h"

namespace nivoka {

// The sales' derived table `index_ventes`: the live fish each sale takes out of a batch (lot_id, vivants,
// quantite: the batch figures) and the code, client, date and amount due of every sale.
extern const IndexListe kIndexVentes;

// The payments' derived table `index_encaissements`: the entry each payment names (`finance_id`), which
// protects that entry, the sale it pays with its amount, and whether it is a valid payment
// (encaissementValide).
extern const IndexListe kIndexEncaissements;

// Both keep `ventes_soldes` by triggers: one row per sale (every object of the list, in its rank) with
// what its payments add up to, so that the unpaid sales are found without adding up every payment:
// rang, id, code, client, date, total, paye.

}  // namespace nivoka
