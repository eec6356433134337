#pragma once

#include "stockage/index_listes.h"

namespace nivoka {

// The farmer register's derived table `index_pisciculteurs`: region and commune, by which the farmers
// are counted per territory.
extern const IndexListe kIndexPisciculteurs;

}  // namespace nivoka
