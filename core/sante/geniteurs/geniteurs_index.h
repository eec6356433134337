#pragma once

#include "stockage/index_listes.h"

namespace nivoka {

// The broodstock's derived table `index_geniteurs`: what the screen filters (species, active or not),
// counts (females among the active ones), names (the pond) and searches on, so that it reads only the
// cards it shows.
extern const IndexListe kIndexGeniteurs;

}  // namespace nivoka
