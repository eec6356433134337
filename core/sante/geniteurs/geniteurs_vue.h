#pragma once

#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;

// geniteurs.lire {recherche, espece, statut}: the "Géniteurs" screen in one answer: the figure cards,
// the rows the filters keep (stored order, each with its edit form), the filters, the defaults and
// choices of the card form.
Json lireGeniteurs(Contexte& contexte, const Json& arguments);

}  // namespace nivoka
