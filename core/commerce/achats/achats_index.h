#pragma once

#include "stockage/index_listes.h"

namespace nivoka {

// The purchases' derived table `index_achats`: the amount of each purchase, which the sales screen's
// card adds up without reading the purchases.
extern const IndexListe kIndexAchats;

}  // namespace nivoka
