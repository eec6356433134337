/*
 * Sorts advice on the rank of its priority, with a stable sort because std::sort could shuffle
 * equal ranks, and turns one piece into a flat JSON object.
 */
#include "pilotage/conseiller/conseil.h"

#include <algorithm>

#include "pilotage/alertes/alertes.h"

namespace nivoka {

void trierParPriorite(std::vector<Conseil>& conseils) {
  std::stable_sort(conseils.begin(), conseils.end(), [](const Conseil& a, const Conseil& b) {
    return rangPriorite(a.priorite) < rangPriorite(b.priorite);
  });
}

Json versJson(const Conseil& conseil) {
  return {{"id", conseil.id},
          {"priorite", conseil.priorite},
          {"domaine", conseil.domaine},
          {"titre", conseil.titre},
          {"explication", conseil.explication},
          {"recommandation", conseil.recommandation}};
}

}  // namespace nivoka
