#pragma once

#include <optional>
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

// The page as options "BAS-0001 · Étang nord · Disponible" with the farm a batch placed there takes.
Json optionsAvecEtat(const BassinsOfferts& offerts, const std::string& aujourdhui);

// The first active pond in list order that may receive a batch today (no running batch, drying period
// over), looked for a page at a time among those without a running batch; nullopt when there is none.
std::optional<BassinLu> premierBassinDisponible(const Magasin& magasin, const std::string& aujourdhui);

}  // namespace nivoka
