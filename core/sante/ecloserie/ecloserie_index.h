#pragma once

#include "stockage/index_listes.h"

namespace nivoka {

// The spawnings' derived table `index_reproduction`: what the alerts and the advice read of each
// spawning (its outcome, its expected hatching, its counts) without parsing the register.
extern const IndexListe kIndexReproduction;

}  // namespace nivoka
