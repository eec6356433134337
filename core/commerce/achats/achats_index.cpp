/*
 * Declares the one numeric column derived from each purchase's `montant`, for sums over `achats`.
 */
#include "commerce/achats/achats_index.h"

#include <array>

namespace nivoka {

namespace {

constexpr std::array<ColonneDerivee, 1> kColonnes = {{
    {"montant", ColonneDerivee::Sorte::Nombre, "montant"},
}};

}  // namespace

const IndexListe kIndexAchats{"achats", "index_achats", kColonnes, {}};

}  // namespace nivoka
