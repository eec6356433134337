#pragma once

#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;

// bassins.lister {recherche}: the "Bassins & cages" screen in one answer: the figure cards over every
// pond, the rows the search keeps (state, load and capacity computed), the form's defaults.
Json listerBassins(Contexte& contexte, const Json& arguments);

// bassins.choix: the pond form's choices (types with their densities, farms…), asked when it opens.
Json choixBassins(Contexte& contexte, const Json& arguments);

}  // namespace nivoka
