/*
 * Projects the harvest day of each running batch and the feed it will eat until then, and finds
 * the day each stock item runs out. calculer gathers the batches, the stored forecast and the
 * latest ration of each batch, then lets joursJusquaCible advance the weight one day at a time.
 * The daily rations it fills in are summed per stock item, so batches sharing a feed draw on the
 * same stock. Days are counted from today throughout: 0 is today and negative days are past.
 * projeterLots keeps the result until the date changes or a source collection is written.
 */
#include "pilotage/previsions/projections.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <unordered_map>

#include "pilotage/lots_en_cours.h"
#include "production/indicateurs/indicateurs.h"
#include "production/references/references.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

// No cycle of the farmed species lasts longer; a projection beyond says nothing useful.
constexpr long kJoursMax = 730;

// The mean air temperature of each day of the stored forecast, by days from today.
std::map<long, double> temperaturesPrevues(const Magasin& magasin, const std::string& aujourdhui) {
  // An absent or malformed forecast gives an empty map, which means that no day is slowed. Keys
  // are negative for days before today, as happens when the stored forecast is some days old.
  std::map<long, double> moyennes;
  const auto cache = lireObjet(magasin, *cleDe("meteoCache"));
  if (!cache || !cache->contains("meteo") || !(*cache)["meteo"].is_object()) return moyennes;
  const Json& meteo = (*cache)["meteo"];
  if (!meteo.contains("daily") || !meteo["daily"].is_object()) return moyennes;
  const Json& jours = meteo["daily"];
  auto serie = [&](const char* nom) -> const Json& {
    // Static because the lambda returns a reference: a local empty array would be gone before the
    // caller reads it.
    static const Json kVide = Json::array();
    return jours.contains(nom) && jours[nom].is_array() ? jours[nom] : kVide;
  };
  const Json& dates = serie("time");
  const Json& minimums = serie("temperature_2m_min");
  const Json& maximums = serie("temperature_2m_max");
  // The three series are matched by position and the shortest one ends the loop.
  for (size_t i = 0; i < dates.size() && i < minimums.size() && i < maximums.size(); ++i) {
    const auto jour = ecartJours(aujourdhui, texteDe(dates[i]));
    if (!jour || !minimums[i].is_number() || !maximums[i].is_number()) continue;
    const double moyenne = (minimums[i].get<double>() + maximums[i].get<double>()) / 2;
    if (std::isfinite(moyenne)) moyennes[*jour] = moyenne;
  }
  return moyennes;
}

// The feed item of each batch's latest ration (the first in list order among equal days).
std::unordered_map<std::string, std::string> alimentsDesLots(const Magasin& magasin,
                                                             const std::vector<std::string>& lots) {
  std::unordered_map<std::string, std::string> aliments;
  if (listeIllisible(magasin, *cleDe("distributions"))) return aliments;
  // The ids travel as one JSON array that json_each turns into rows, so a single query serves all
  // batches.
  Lecture lecture(
      magasin,
      "SELECT j.value, (SELECT d.stock_id FROM index_distributions d WHERE d.lot_id = j.value AND"
      " d.objet = 1 AND d.id IS NOT NULL ORDER BY d.date DESC, d.rang LIMIT 1) FROM json_each(?1) j");
  lecture.lier(1, versTexteJson(Json(lots)));
  while (lecture.suivante()) {
    // If the latest ration names no item, the batch gets none; an earlier ration is not looked up
    // instead.
    if (!lecture.estNul(1) && !lecture.texte(1).empty()) aliments.emplace(lecture.texte(0), lecture.texte(1));
  }
  return aliments;
}

// The items of those ids, the first of each id in list order.
std::unordered_map<std::string, BesoinAliment> articles(const Magasin& magasin,
                                                        const std::vector<std::string>& ids) {
  std::unordered_map<std::string, BesoinAliment> trouves;
  if (listeIllisible(magasin, *cleDe("stocks"))) return trouves;
  Lecture lecture(magasin,
                  "SELECT id, produit, quantite, unite FROM index_stocks WHERE id IN (SELECT value FROM"
                  " json_each(?1)) AND objet = 1 ORDER BY rang");
  lecture.lier(1, versTexteJson(Json(ids)));
  while (lecture.suivante()) {
    BesoinAliment article;
    article.stockId = lecture.texte(0);
    article.produit = lecture.texte(1);
    article.quantite = lecture.nombre(2);
    article.unite = lecture.texte(3);
    // Only these two exact units give a stock in kg: 1.5 tonnes becomes 1500. With another unit,
    // such as sacs, stockKg stays unset and no shortage day is computed.
    if (article.unite == "kg") article.stockKg = article.quantite;
    if (article.unite == "tonnes") article.stockKg = article.quantite * 1000;
    trouves.emplace(article.stockId, std::move(article));
  }
  return trouves;
}

Projections calculer(const Magasin& magasin, const std::string& aujourdhui) {
  Projections projections;
  projections.date = aujourdhui;
  const auto lots = lotsEnCours(magasin);
  const std::map<long, double> temperatures = temperaturesPrevues(magasin, aujourdhui);
  std::vector<std::string> ids;
  for (const LotEnCours& lot : *lots) ids.push_back(lot.lu.id);
  const auto aliments = alimentsDesLots(magasin, ids);
  std::unordered_map<std::string, std::vector<double>> rations;  // per item, kg a day from today
  std::vector<double> ration;
  for (const LotEnCours& lot : *lots) {
    ProjectionLot p;
    p.lotId = lot.lu.id;
    const Json figures = lot.lu.figures();
    p.libelle = libelleLot(&figures);
    p.espece = lot.lu.espece;
    p.poidsMoyen = lot.indicateurs.poidsMoyen;
    p.poidsCible = lot.lu.poidsCible;
    p.gmq = lot.croissance.gmqRecent;
    if (const auto aliment = aliments.find(p.lotId); aliment != aliments.end()) p.stockId = aliment->second;
    // The tests go from missing data to real projection and their order counts: without the first,
    // a target of 0 would be reported as reached, because any weight is at least 0.
    if (p.poidsCible <= 0) {
      p.raison = "Poids visé non renseigné";
    } else if (p.poidsMoyen >= p.poidsCible) {
      p.raison = "Poids visé atteint";
    } else if (!p.gmq || *p.gmq <= 0) {
      p.raison = "Croissance inconnue : échantillonner le lot";
    } else {
      const Espece& espece = especeDe(Json(lot.lu.espece));
      std::vector<bool> ralentis;
      // Marks the days whose mean temperature is outside the species' range; the limits themselves
      // are still inside. Past days are dropped since the vector is indexed from today, and days
      // without a forecast stay at normal growth.
      for (const auto& [jour, moyenne] : temperatures) {
        if (jour < 0) continue;
        if (ralentis.size() <= static_cast<size_t>(jour))
          ralentis.resize(static_cast<size_t>(jour) + 1, false);
        ralentis[static_cast<size_t>(jour)] = moyenne < espece.tMin || moyenne > espece.tMax;
      }
      // The known weight belongs to the day of weighing, so growth starts there: weighed five days
      // ago gives -5. Without a usable date it starts today.
      const long debut = ecartJours(aujourdhui, lot.indicateurs.datePoids).value_or(0);
      // The vector is reused from batch to batch and joursJusquaCible adds to what it holds, so it
      // must be emptied first.
      ration.clear();
      const auto jours = joursJusquaCible(p.poidsMoyen, p.poidsCible, *p.gmq, debut, lot.indicateurs.effectif,
                                          ralentis, kJoursMax, &ration, &p.ralenti);
      if (!jours) {
        p.raison = "Au-delà de deux ans au rythme actuel";
      } else {
        p.jours = *jours;
        p.datePrevue = ajouterJours(aujourdhui, static_cast<double>(*jours));
        for (double kg : ration) p.besoinKg += kg;
        if (!p.stockId.empty()) {
          // Days are added position by position: 3 kg for one batch and 2 kg for another on the
          // same day make 5 kg. A batch whose target falls today or earlier has an empty ration,
          // yet its item still gets an entry with no need.
          std::vector<double>& parJour = rations[p.stockId];
          if (parJour.size() < ration.size()) parJour.resize(ration.size(), 0);
          for (size_t i = 0; i < ration.size(); ++i) parJour[i] += ration[i];
        }
      }
    }
    projections.lots.push_back(std::move(p));
  }
  std::vector<std::string> idsArticles;
  for (const auto& [id, parJour] : rations) idsArticles.push_back(id);
  auto trouves = articles(magasin, idsArticles);
  for (auto& [id, parJour] : rations) {
    BesoinAliment besoin;
    // An id not found among the stocks leaves the default item, with no stockKg, so its need is
    // still totalled but no shortage is computed.
    if (auto article = trouves.find(id); article != trouves.end()) besoin = std::move(article->second);
    besoin.stockId = id;
    besoin.dernierJour = static_cast<long>(parJour.size());
    double cumul = 0;
    for (size_t jour = 0; jour < parJour.size(); ++jour) {
      cumul += parJour[jour];
      // Keeps the first day on which the running total exceeds the stock; using it up exactly is
      // not a shortage. With 10 kg and needs of 3, 3.06, 3.12 and 3.18 kg, the total is 9.18 after
      // day 2 and 12.36 on day 3, so rupture is 3.
      if (!besoin.rupture && besoin.stockKg && cumul > *besoin.stockKg)
        besoin.rupture = static_cast<long>(jour);
    }
    besoin.besoinKg = cumul;
    if (besoin.rupture) besoin.dateRupture = ajouterJours(aujourdhui, static_cast<double>(*besoin.rupture));
    projections.aliments.push_back(std::move(besoin));
  }
  // Dated batches come first, soonest harvest on top. The stable sort keeps batches due on the
  // same day in the order lotsEnCours gave them.
  std::stable_sort(projections.lots.begin(), projections.lots.end(),
                   [](const ProjectionLot& a, const ProjectionLot& b) {
                     if (a.datePrevue.empty() != b.datePrevue.empty()) return b.datePrevue.empty();
                     return a.jours < b.jours;
                   });
  // The items come out of an unordered map, so the comparison must end on the unique stockId to
  // give the same order each time. Shortages come first, the earliest on top, then products in
  // French order.
  std::sort(projections.aliments.begin(), projections.aliments.end(),
            [](const BesoinAliment& a, const BesoinAliment& b) {
              if (a.rupture.has_value() != b.rupture.has_value()) return a.rupture.has_value();
              if (a.rupture && *a.rupture != *b.rupture) return *a.rupture < *b.rupture;
              if (a.produit != b.produit) return avantEnFrancais(a.produit, b.produit);
              return a.stockId < b.stockId;
            });
  return projections;
}

}  // namespace

// Returns the day, counted from today, on which the weight reaches cible, or nothing when joursMax
// is passed. That limit also ends the loop when gmq is zero or negative. If the weight is already
// at the target, the result is debut.
std::optional<long> joursJusquaCible(double poids, double cible, double gmq, long debut, double effectif,
                                     const std::vector<bool>& ralentis, long joursMax,
                                     std::vector<double>* ration, bool* ralenti) {
  double w = poids;
  long jour = debut;
  while (w < cible) {
    // Tested before the step, so a step begun on day joursMax is still taken and the result can be
    // joursMax + 1.
    if (jour > joursMax) return std::nullopt;
    const bool lent =
        jour >= 0 && static_cast<size_t>(jour) < ralentis.size() && ralentis[static_cast<size_t>(jour)];
    // Is set to true but never reset, so the caller must start it at false.
    if (lent && ralenti) *ralenti = true;
    // Days before today advance the weight without counting feed, as that feed has already been
    // eaten.
    if (jour >= 0 && ration) {
      // Grams become kg and the rate is a percentage of body weight: 1000 fish of 100 g at 3 % eat
      // 1000 × 100 / 1000 × 3 / 100 = 3 kg. The ration uses the weight before the day's growth.
      if (ration->size() <= static_cast<size_t>(jour)) ration->resize(static_cast<size_t>(jour) + 1, 0);
      (*ration)[static_cast<size_t>(jour)] += effectif * w / 1000 * tauxRationnement(w) / 100;
    }
    // Growth is a constant gain per day, halved on a slowed day: 2 g becomes 1 g.
    w += gmq * (lent ? 0.5 : 1);
    ++jour;
  }
  return jour;
}

std::shared_ptr<const Projections> projeterLots(const Magasin& magasin, std::string_view aujourdhui) {
  static constexpr std::string_view kNom = "previsions.projections";
  // The date is compared as well because passing midnight writes no collection, yet shifts all the
  // day counts. The cast relies on this cache name holding nothing but a Projections.
  if (auto garde = std::static_pointer_cast<const Projections>(magasin.calculEnCache(kNom));
      garde && garde->date == aujourdhui) {
    return garde;
  }
  // Lists the collections whose change makes the projection outdated; a new source used by
  // calculer has to be added, or a stale result would be returned for the rest of the day.
  static constexpr std::array<std::string_view, 8> kCles = {
      *cleDe("lots"),   *cleDe("sante"),         *cleDe("echantillonnages"), *cleDe("production"),
      *cleDe("ventes"), *cleDe("distributions"), *cleDe("stocks"),           *cleDe("meteoCache")};
  auto projections = std::make_shared<const Projections>(calculer(magasin, std::string(aujourdhui)));
  magasin.mettreCalculEnCache(kNom, kCles, projections);
  return projections;
}

}  // namespace nivoka
