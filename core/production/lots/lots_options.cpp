#include "production/lots/lots_options.h"

#include "production/lots/lots.h"
#include "stockage/lecture.h"

namespace nivoka {

std::vector<std::string> LotsOfferts::ids() const {
  std::vector<std::string> ids;
  for (const LotLu& lot : lots) ids.push_back(lot.id);
  return ids;
}

LotsOfferts lotsEnCoursOfferts(const Magasin& magasin, const DemandeOptions& demande,
                               const std::string& fermeId) {
  if (lotsIllisibles(magasin)) return {};
  const PageOptions page =
      lirePageOptions(magasin,
                      {"index_lots", "statut = ?3 AND (?4 = '' OR ferme_id = ?4)", "recherche", true,
                       [&](Lecture& l) { l.lier(3, kLotEnCours).lier(4, fermeId); }},
                      demande);
  return {lireLotsAuxIds(magasin, page.ids), page.nombreTotal};
}

}  // namespace nivoka
