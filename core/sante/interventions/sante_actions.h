#pragma once

#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;

// sante.realiser {id} → {intervention, message}: a planned intervention becomes done, dated today when it
// was planned later; no expense is booked.
Json realiserIntervention(Contexte& contexte, const Json& arguments);

// sante.supprimer {id} → {message}: refused for a record whose cost is booked in Finances.
Json supprimerIntervention(Contexte& contexte, const Json& arguments);

}  // namespace nivoka
