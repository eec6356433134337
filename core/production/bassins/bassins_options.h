#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "api/options.h"
#include "production/bassins/bassins.h"
#include "production/bassins/bassins_index.h"

namespace nivoka {

// A page of the active ponds a form offers (or the pond of `valeur`), searched in their code, name, type
// and place, in list order, with their occupation (running batches, latest emptying) read for the page's
// ponds only and how many match in all. `sauf` leaves one pond out (the one a batch leaves);
// `sansLotEnCours` keeps only the ponds that hold no running batch.
struct BassinsOfferts {
  std::vector<BassinLu> bassins;
  size_t nombreTotal = 0;
  OccupationsBassins occupations;
};

BassinsOfferts bassinsActifsOfferts(const Magasin& magasin, const DemandeOptions& demande,
                                    std::string_view sauf = {}, bool sansLotEnCours = false);

}  // namespace nivoka
