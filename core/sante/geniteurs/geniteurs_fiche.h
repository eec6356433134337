#pragma once

#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;

// geniteurs.fiche {id}: the breeder's card: its figures, identification, productivity, spawnings and
// health records, every text ready to show.
Json ficheGeniteur(Contexte& contexte, const Json& arguments);

}  // namespace nivoka
