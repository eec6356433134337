#pragma once

#include <string_view>

#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;

// Fish of a batch that a health record concerns, that record left out: stocked − the other realised
// deaths − harvested − sold alive, at least 0. For a running batch this is its live count without the
// record. For a batch that has ended it is the fish alive when it ended (its live count is then 0), so
// that an old record of a harvested batch can still be corrected.
double poissonsDuLotSans(const Magasin& magasin, const Json& lot, const Json& sante,
                         std::string_view interventionId);

// `nbTraites` of a record: 1 for a breeder; for a batch, poissonsDuLotSans (0 when the batch is gone).
double nombreTraites(const Magasin& magasin, const Json& intervention, const Json* lot, const Json& sante);

}  // namespace nivoka
