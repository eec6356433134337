/*
 * Answers which active ponds a form may offer. One SQL condition over the derived table gives a
 * page of ids and the total, then pond rows and occupations are read for those ids alone. The
 * option list and the search for a first available pond both start from that result, so a pond's
 * state is worked out a page at a time.
 */
#include "production/bassins/bassins_options.h"

#include "production/lots/lots.h"
#include "stockage/cles.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"

namespace nivoka {

BassinsOfferts bassinsActifsOfferts(const Magasin& magasin, const DemandeOptions& demande,
                                    std::string_view sauf, bool sansLotEnCours) {
  std::vector<std::string> ids;
  size_t nombreTotal = 0;
  // An unreadable register skips the query: the ids stay empty and the total 0, which also ends
  // the loop of premierBassinDisponible on its first page.
  if (!magasin.illisibleSelonIndex(*cleDe("bassins")).value_or(false)) {
    const std::string exclu(sauf);
    // `id <> ?4` would be NULL for a pond without an id, hence the coalesce.
    std::string condition = "statut = ?3 AND coalesce(id, '') <> ?4";
    // Through the batches' pond index, one search per pond.
    if (sansLotEnCours) {
      condition +=
          " AND NOT EXISTS (SELECT 1 FROM index_lots l WHERE l.bassin_id = index_bassins.id"
          " AND l.statut = ?5 AND l.a_nom = 1)";
    }
    const PageOptions page =
        lirePageOptions(magasin,
                        {"index_bassins", condition, "recherche", true,
                         [&](Lecture& l) { l.lier(3, kBassinActif).lier(4, exclu).lier(5, kLotEnCours); }},
                        demande);
    ids = page.ids;
    nombreTotal = page.nombreTotal;
  }
  return {lireBassinsAuxIds(magasin, ids), nombreTotal, OccupationsBassins::desBassins(magasin, ids)};
}

Json optionsAvecEtat(const BassinsOfferts& offerts, const std::string& aujourdhui) {
  Json options = Json::array();
  for (const BassinLu& lu : offerts.bassins) {
    const Json bassin = lu.figures();
    options.push_back(
        {{"valeur", lu.id},
         {"libelle",
          libelleChoixBassin(bassin, etatBassin(bassin, offerts.occupations.de(lu.id), aujourdhui))},
         {"fermeId", lu.fermeId}});
  }
  return options;
}

std::optional<BassinLu> premierBassinDisponible(const Magasin& magasin, const std::string& aujourdhui) {
  // The total ends the search: with 20 options a page and 45 matches, pages 0, 1 and 2 are read,
  // since 60 >= 45.
  for (DemandeOptions demande;; ++demande.page) {
    const BassinsOfferts offerts = bassinsActifsOfferts(magasin, demande, {}, true);
    for (const BassinLu& lu : offerts.bassins) {
      // The query has only ruled out running batches; the drying period depends on today's date
      // and is tested here.
      if (etatBassin(lu.figures(), offerts.occupations.de(lu.id), aujourdhui).disponible) return lu;
    }
    if ((demande.page + 1) * kOptionsParPage >= offerts.nombreTotal) return std::nullopt;
  }
}

}  // namespace nivoka
