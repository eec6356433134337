#pragma once

// Shared by the advisor's tests: batch L1 (1000 Tilapia at 5 g stocked on 2024-01-10) running in pond B1,
// today 2024-03-10, the advice read through the real command.

#include <string>
#include <vector>

#include "sante/interventions/essai_sante.h"

namespace nivoka::essais {

class EssaiConseiller : public EssaiSante {
 protected:
  Json vue() { return reussir("conseiller.lire"); }

  // The ids of the advice, in the order given.
  std::vector<std::string> ids() {
    std::vector<std::string> resultat;
    const Json reponse = vue();
    for (const Json& conseil : reponse["conseils"]) resultat.push_back(conseil["id"]);
    return resultat;
  }

  // The piece of advice of that id; null when there is none.
  Json conseil(std::string_view id) {
    const Json reponse = vue();
    for (const Json& conseil : reponse["conseils"]) {
      if (conseil["id"] == id) return conseil;
    }
    return nullptr;
  }
};

}  // namespace nivoka::essais
