#pragma once

#include "api/arguments.h"
#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;

// lots.enregistrer {id, lot}: stocks a new batch (empty `id`) or edits one. An edit keeps the stored
// pond and status: the pond changes only by a transfer, the status only by closing or harvesting.
Json enregistrerLot(Contexte& contexte, const Json& arguments);
Signature argumentsEnregistrerLot();

// lots.biomasseDepart {nombreInitial, poidsMoyenInitial}: "Biomasse de départ" of the values being
// typed, in kg.
Json biomasseDepart(Contexte& contexte, const Json& arguments);

}  // namespace nivoka
