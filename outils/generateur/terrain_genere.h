#pragma once

#include "alea.h"
#include "decennie.h"

namespace nivoka::generation {

class EcritureGeneree;

// The field registers: equipment and its maintenance log (a few planned works left past their date),
// quality checks, deliveries and processing batches, with every status their screens offer.
void ecrireTerrain(EcritureGeneree& ecriture, const Decennie& decennie, Bilan& bilan, Alea& alea);

}  // namespace nivoka::generation
