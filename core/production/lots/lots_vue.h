#pragma once

#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;

// lots.lister {recherche, statut}: the "Lots de poissons" screen in one answer: the figure cards over
// every batch, the rows the filters keep with their live figures (the batch indicators, computed in
// one pass over the related records).
Json listerLots(Contexte& contexte, const Json& arguments);

// lots.choix: the stocking form's defaults and its short lists (species, stages, origins…), asked when
// it opens; its ponds and farms are searched a page at a time (lots.options, fermes.options).
Json choixFormulaireLots(Contexte& contexte, const Json& arguments);

// lots.options: a page of the ponds a stocking may go into (the active ones, with their state and farm),
// searched.
Json optionsLots(Contexte& contexte, const Json& arguments);

}  // namespace nivoka
