/*
 * Describes the farmers' derived table, whose two text columns, region and commune, come from the
 * record fields of the same names.
 */
#include "registre/pisciculteurs/pisciculteurs_index.h"

#include <array>

namespace nivoka {

namespace {

using Sorte = ColonneDerivee::Sorte;

constexpr std::array<ColonneDerivee, 2> kColonnes = {{
    {"region", Sorte::Texte, "region"},
    {"commune", Sorte::Texte, "commune"},
}};

}  // namespace

const IndexListe kIndexPisciculteurs{"pisciculteurs", "index_pisciculteurs", kColonnes, {}};

}  // namespace nivoka
