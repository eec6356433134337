/*
 * Picks the batches a form may offer in two steps: a filtered, paged query gives the ids and the
 * total, then the batches of those ids alone are read.
 */
#include "production/lots/lots_options.h"

#include "production/indicateurs/suivi_lots.h"
#include "production/lots/lots.h"
#include "stockage/lecture.h"

namespace nivoka {

// Keeps the order of `lots`.
std::vector<std::string> LotsOfferts::ids() const {
  std::vector<std::string> ids;
  for (const LotLu& lot : lots) ids.push_back(lot.id);
  return ids;
}

LotsOfferts lotsEnCoursOfferts(const Magasin& magasin, const DemandeOptions& demande,
                               const std::string& fermeId) {
  // An unreadable register offers nothing: no batches and a total of 0.
  if (lotsIllisibles(magasin)) return {};
  // An empty `fermeId` makes the farm condition true for all farms.
  const PageOptions page =
      lirePageOptions(magasin,
                      {"index_lots", "statut = ?3 AND (?4 = '' OR ferme_id = ?4)", "recherche", true,
                       [&](Lecture& l) { l.lier(3, kLotEnCours).lier(4, fermeId); }},
                      demande);
  return {lireLotsAuxIds(magasin, page.ids), page.nombreTotal};
}

LotsOfferts lotsAvecPoissonsOfferts(const Magasin& magasin, const DemandeOptions& demande) {
  if (lotsIllisibles(magasin)) return {};
  // Must come before the query, which reads the summary table.
  mettreSuiviAJour(magasin);
  // With 1000 stocked, 120 dead and 300 harvested, 580 remain and the batch is offered. No summary
  // row means no losses.
  const PageOptions page = lirePageOptions(magasin,
                                           {"index_lots",
                                            "statut = ?3 AND max(nombre_initial, 0) - coalesce((SELECT "
                                            "s.morts + s.recoltes + s.vendus FROM suivi_lots s"
                                            " WHERE s.lot_id = index_lots.id), 0) > 0",
                                            "recherche", true, [](Lecture& l) { l.lier(3, kLotEnCours); }},
                                           demande);
  return {lireLotsAuxIds(magasin, page.ids), page.nombreTotal};
}

}  // namespace nivoka
