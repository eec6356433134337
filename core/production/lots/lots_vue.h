#pragma once

#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;

// lots.lister {recherche, statut}: the "Lots de poissons" screen in one answer: the figure cards over
// every batch, the rows the filters keep with their live figures (the batch indicators, computed in
// one pass over the related records).
Json listerLots(Contexte& contexte, const Json& arguments);

// lots.choix: the stocking form's defaults, choices (every pond with its state, farms, species…) and
// suggestions, asked when it opens.
Json choixFormulaireLots(Contexte& contexte, const Json& arguments);

}  // namespace nivoka
