#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nivoka {

class Magasin;

// When each running batch reaches its target weight, and the feed it eats until then.
//
// The batch grows from its latest weighing at its recent daily gain (the batch figures' `gmqRecent`);
// on each day of the stored weather forecast whose mean air temperature ((min + max) ÷ 2, the water of
// shallow ponds follows it) lies outside the species' optimum range, it gains half as much. Its fish stay
// as many as today. From today until that date it eats, each day, `tauxRationnement`(weight) % of its
// biomass, taken from the feed item of its latest ration. Each item's needs are summed day by day over
// its batches and set against its stock: the day the stock no longer covers them is the day to order by.

struct ProjectionLot {
  std::string lotId, libelle, espece;
  double poidsMoyen = 0, poidsCible = 0;
  std::optional<double> gmq;
  long jours = 0;          // from today to the target; may be ≤ 0 when the growth says it is past
  std::string datePrevue;  // YYYY-MM-DD; empty when it cannot be projected
  std::string raison;      // why not, when it cannot
  bool ralenti = false;    // the forecast slowed it
  double besoinKg = 0;     // feed from today until the date
  std::string stockId;     // feed item of its latest ration; empty without one
};

struct BesoinAliment {
  std::string stockId, produit, unite;
  double quantite = 0;            // in its unit
  std::optional<double> stockKg;  // none when its unit is not a weight
  double besoinKg = 0;            // until the last projected harvest of its batches
  long dernierJour = 0;           // that harvest, in days from today
  std::optional<long> rupture;    // the first day its stock no longer covers the needs
  std::string dateRupture;
};

struct Projections {
  std::string date;                     // today, as computed
  std::vector<ProjectionLot> lots;      // by projected date, the ones without one last
  std::vector<BesoinAliment> aliments;  // those to order first, by date, then by product
};

// Kept between calls until a register it rests on is written or the day changes. Only reads.
std::shared_ptr<const Projections> projeterLots(const Magasin& magasin, std::string_view aujourdhui);

// The days a batch takes from `poids` to `cible` at `gmq` g a day, its day-0 being `debut` days from
// today; `ralentis` says which days from today grow at half speed. The feed of each day from today on
// goes to `ration` (kg, indexed from today). Stops after `joursMax` days: nullopt.
std::optional<long> joursJusquaCible(double poids, double cible, double gmq, long debut, double effectif,
                                     const std::vector<bool>& ralentis, long joursMax,
                                     std::vector<double>* ration, bool* ralenti);

}  // namespace nivoka
