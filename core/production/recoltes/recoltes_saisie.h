#pragma once

#include "api/arguments.h"
#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;

// production.enregistrer {id, recolte}: records a new harvest (empty `id`) or edits one not yet entered
// into stock. A new total harvest closes its batch; editing the date of a total harvest moves the end of
// the batch it closed with it.
Json enregistrerRecolte(Contexte& contexte, const Json& arguments);
Signature argumentsEnregistrerRecolte();

// production.supprimer {id}: removes a harvest not entered into stock; the batch its total harvest closed
// runs again unless it was closed since on another date.
Json supprimerRecolte(Contexte& contexte, const Json& arguments);

}  // namespace nivoka
