#pragma once

#include <memory>
#include <vector>

#include "production/indicateurs/indicateurs.h"
#include "production/lots/lots_index.h"

namespace nivoka {

class Magasin;

// A running batch with its live figures, as the forecasts and the national dashboard weigh them.
struct LotEnCours {
  LotLu lu;
  IndicateursLot indicateurs;
  CroissanceLot croissance;
};

// Every running batch (in list order) with its figures from the per-batch summary, kept between calls
// until the batches or a register of their figures (deaths, samplings, harvests, live-fish sales) is
// written. An unreadable batch register gives none.
std::shared_ptr<const std::vector<LotEnCours>> lotsEnCours(const Magasin& magasin);

}  // namespace nivoka
