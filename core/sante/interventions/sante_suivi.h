#pragma once

#include <string>
#include <vector>

#include "stockage/json_texte.h"

namespace nivoka {

class DonneesLots;

// What the health screen follows over time, computed from the register and the batches at one date.

struct MortaliteSemaine {
  const Json* lot;
  double morts;
  double taux;  // % of the fish alive before those deaths
};

// Running batches with done deaths dated today or in the seven days before, highest rate first.
std::vector<MortaliteSemaine> mortalitesSemaine(const Json& lots, const Json& sante,
                                                const DonneesLots& donnees, const std::string& aujourdhui);

struct LotEnAttente {
  const Json* lot;
  std::string fin;
};

// Running batches under a withdrawal period today, in stored order.
std::vector<LotEnAttente> lotsEnAttente(const Json& lots, const DonneesLots& donnees,
                                        const std::string& aujourdhui);

}  // namespace nivoka
