/*
 * Finds the running batches with no ration recorded in the last 3 days and raises one alert for
 * all of them. The set of fed batches is read first, each running batch is checked against it, and
 * pond names are fetched last, for the few batches the message spells out.
 */
#include <unordered_map>
#include <unordered_set>

#include "pilotage/alertes/regles.h"
#include "production/bassins/bassins_index.h"
#include "production/indicateurs/indicateurs.h"
#include "production/lots/lots_index.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/lecture.h"

namespace nivoka {

namespace {

// The batches that a ration dated on or after `depuis` fed.
std::unordered_set<std::string> lotsNourrisDepuis(const Magasin& magasin, const std::string& depuis) {
  std::unordered_set<std::string> lots;
  if (listeIllisible(magasin, *cleDe("distributions"))) return lots;
  // The unary + leaves the value as it is but keeps SQLite from using an index on `lot_id` for
  // that term.
  Lecture lecture(
      magasin,
      "SELECT DISTINCT +lot_id FROM index_distributions WHERE date >= ?1 AND objet = 1 AND id IS NOT"
      " NULL");
  lecture.lier(1, depuis);
  while (lecture.suivante()) lots.emplace(lecture.texte(0));
  return lots;
}

// Limits the names in the message only: with 14 batches the title says 14 and the text names 10.
constexpr size_t kLotsNommes = 10;

}  // namespace

void reglesLotsNonNourris(const Regles& regles) {
  // The bound is included: a ration dated exactly 3 days ago still counts as recent.
  const std::unordered_set<std::string> nourris =
      lotsNourrisDepuis(regles.magasin, ajouterJours(regles.aujourdhui, -3));
  std::vector<LotLu> oublies;
  for (LotLu& lot : lireLots(regles.magasin, true)) {
    // A batch stocked less than 3 days ago is left out, fed or not.
    if (ecartJours(lot.dateEmpoissonnement, regles.aujourdhui).value_or(0) >= 3 && !nourris.contains(lot.id))
      oublies.push_back(std::move(lot));
  }
  if (oublies.empty()) return;
  // Only the ponds of the batches named are read.
  std::vector<std::string> bassinIds;
  for (size_t i = 0; i < oublies.size() && i < kLotsNommes; ++i) bassinIds.push_back(oublies[i].bassinId);
  std::unordered_map<std::string, std::string> bassins;
  for (const BassinLu& bassin : lireBassinsAuxIds(regles.magasin, bassinIds))
    bassins.emplace(bassin.id, bassin.nom);
  std::vector<std::string> nommes;
  for (size_t i = 0; i < oublies.size() && i < kLotsNommes; ++i) {
    const Json figures = oublies[i].figures();
    const auto bassin = bassins.find(oublies[i].bassinId);
    nommes.push_back(libelleLot(&figures) + " (" + (bassin == bassins.end() ? "bassin" : bassin->second) +
                     ")");
  }
  regles.lever(11, "non-nourris", kInformation, "Alimentation",
               std::to_string(oublies.size()) + " lot(s) sans ration enregistrée depuis 3 jours",
               joindrePoints(nommes), "alimentation");
}

}  // namespace nivoka
