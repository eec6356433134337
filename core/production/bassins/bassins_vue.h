#pragma once

#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;

// bassins.lister {recherche}: the "Bassins & cages" screen in one answer: the figure cards over every
// pond, the rows the search keeps (state, load and capacity computed), the form's defaults and choices.
Json listerBassins(Contexte& contexte, const Json& arguments);

}  // namespace nivoka
