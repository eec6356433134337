#pragma once

// Shared by the advisor's tests: batch L1 (1000 Tilapia at 5 g stocked on 2024-01-10) running in pond B1,
// today 2024-03-10, the advice read through the real command.

#include <string>
#include <vector>

#include "sante/interventions/essai_sante.h"
#include "stockage/cles.h"

namespace nivoka::essais {

class EssaiConseiller : public EssaiSante {
 protected:
  Json vue() { return reussir("conseiller.lire"); }

  // A store where the alert engine finds nothing: L1 stocked yesterday, its pond read today, a backup made
  // this morning; the advice then comes from the advisor's own rules only.
  void sansAlerte() {
    ecrire(kCleLots,
           Json::array({lotEssai("L1", "LOT-0001", "B1", {{"dateEmpoissonnement", "2024-03-09"}})}));
    ecrire(kCleEau,
           Json::array({{{"id", "R1"}, {"bassinId", "B1"}, {"date", "2024-03-10"}, {"heure", "07:00"}}}));
    ecrireTexte(kCleSauvegardeDerniere, "2024-03-10T07:00:00.000Z");
  }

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
