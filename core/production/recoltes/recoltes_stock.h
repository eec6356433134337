#pragma once

#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;

// production.entrerEnStock {id}: enters a harvest, once and for good, into the stock register as a new
// "Production" item with its first "Entrée" movement, and records the posting that ties them to the
// harvest. Refused while the batch was under a withdrawal period on the harvest date.
Json entrerRecolteEnStock(Contexte& contexte, const Json& arguments);

}  // namespace nivoka
