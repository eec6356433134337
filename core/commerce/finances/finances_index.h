#pragma once

#include "stockage/index_listes.h"

namespace nivoka {

// The cash book's derived table `index_finances`: the type, the amount as the sums count it, the
// origin and the searched text of each entry, so that its screen sums, filters and pages in SQL; the sum
// of each type is kept in `finances_par_type` (type, montant).
extern const IndexListe kIndexFinances;

}  // namespace nivoka
