/*
 * Joins each running batch with its indicators and growth, computed from one shared reading of the
 * registers and memoised as an immutable vector.
 */
#include "pilotage/lots_en_cours.h"

#include <array>
#include <string>
#include <string_view>

#include "stockage/calculs_en_cache.h"
#include "stockage/cles.h"

namespace nivoka {

std::shared_ptr<const std::vector<LotEnCours>> lotsEnCours(const Magasin& magasin) {
  // A register that the lambda comes to read must be listed here, or writing to it would leave the
  // kept result stale.
  static constexpr std::array<std::string_view, 5> kCles = {
      *cleDe("lots"), *cleDe("sante"), *cleDe("echantillonnages"), *cleDe("production"), *cleDe("ventes")};
  return calculMemorise<std::vector<LotEnCours>>(magasin, "pilotage.lots-en-cours", kCles, [&] {
    std::vector<LotLu> lus = lireLots(magasin, true);
    std::vector<std::string> ids;
    ids.reserve(lus.size());
    for (const LotLu& lu : lus) ids.push_back(lu.id);
    const DonneesLots donnees = DonneesLots::lire(magasin, &ids);
    std::vector<LotEnCours> lots;
    lots.reserve(lus.size());
    for (LotLu& lu : lus) {
      // Taken before the next line moves lu away.
      const Json figures = lu.figures();
      LotEnCours lot{std::move(lu), indicateursLot(figures, donnees), croissanceLot(figures, donnees)};
      lots.push_back(std::move(lot));
    }
    return lots;
  });
}

}  // namespace nivoka
