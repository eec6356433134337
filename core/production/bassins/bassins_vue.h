#pragma once

#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;

// bassins.lister {recherche}: the "Bassins & cages" screen in one answer: the figure cards over every
// pond, the rows the search keeps (state, load and capacity computed), the form's defaults.
Json listerBassins(Contexte& contexte, const Json& arguments);

// bassins.choix: the pond form's short lists (types with their densities, aeration, statuses), asked
// when it opens; its farm is searched a page at a time (fermes.options).
Json choixBassins(Contexte& contexte, const Json& arguments);

}  // namespace nivoka
