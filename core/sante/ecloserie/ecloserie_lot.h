#pragma once

#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;

// reproduction.mettreEnLot {id, lot:{nom, date, nombre, poidsMoyen, stade, bassinId}} → {message}
// Creates the fry batch of a hatched spawning and links the spawning to it, both in the command's
// transaction: when the spawning cannot be updated the batch write is rolled back with it.
Json mettreEnLot(Contexte& contexte, const Json& arguments);

}  // namespace nivoka
