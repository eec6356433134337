#pragma once

#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;

// lots.fiche {id}: the batch sheet: its description line, four figure cards and status sentence (all
// from the batch indicators), its successive ponds and its recorded mortalities.
Json ficheLot(Contexte& contexte, const Json& arguments);

}  // namespace nivoka
