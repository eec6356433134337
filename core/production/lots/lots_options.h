#pragma once

#include <string>
#include <vector>

#include "api/options.h"
#include "production/lots/lots_index.h"

namespace nivoka {

// A page of the running batches a form offers (or the batch of `valeur`), searched in their code, name,
// species, strain, stage, keeper and supplier, in list order, with how many match in all; those of one
// farm when `fermeId` is given.
struct LotsOfferts {
  std::vector<LotLu> lots;
  size_t nombreTotal = 0;
  std::vector<std::string> ids() const;
};

LotsOfferts lotsEnCoursOfferts(const Magasin& magasin, const DemandeOptions& demande,
                               const std::string& fermeId = {});

// The same among the running batches that still hold fish (stocked less deaths, harvests and live sales,
// from the per-batch summary brought up to date first): what a sale of live fish offers.
LotsOfferts lotsAvecPoissonsOfferts(const Magasin& magasin, const DemandeOptions& demande);

}  // namespace nivoka
