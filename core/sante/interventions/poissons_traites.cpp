/*
 * Works out how many fish a health record concerns. nombreTraites settles the breeder and
 * missing-batch cases itself and leaves the batch count to poissonsDuLotSans, which starts from
 * the batch figures and takes the record's own deaths back out.
 */
#include "sante/interventions/poissons_traites.h"

#include <algorithm>

#include "production/indicateurs/donnees_lots.h"
#include "production/indicateurs/indicateurs.h"
#include "sante/interventions/interventions.h"
#include "stockage/collections.h"
#include "stockage/saisie.h"

namespace nivoka {

double poissonsDuLotSans(const Magasin& magasin, const Json& lot, const Json& sante,
                         std::string_view interventionId) {
  const IndicateursLot chiffres = indicateursLot(magasin, lot, sante, Json::array());
  double morts = chiffres.morts;
  // The record's own deaths, counted only where the batch figures count them.
  const Json* propre = interventionId.empty() ? nullptr : trouverParId(sante, interventionId);
  // With 1000 stocked and 50 deaths, 30 of them from this record, 20 remain and the result is 980
  // before harvests and sales. A planned record, or one aimed at another target, has nothing to
  // take out.
  if (propre && estRealisee(*propre) && champTexte(*propre, "cible") == kCibleLot &&
      champTexte(*propre, "lotId") == champTexte(lot, "id")) {
    morts -= nombreLu(*propre, "nbMorts");
  }
  const double stockes = std::max(0.0, nombreLu(lot, "nombreInitial"));
  return std::max(0.0, stockes - morts - chiffres.recoltes - chiffres.vendus);
}

double nombreTraites(const Magasin& magasin, const Json& intervention, const Json* lot, const Json& sante) {
  if (champTexte(intervention, "cible") == kCibleGeniteur) return 1;
  return lot ? poissonsDuLotSans(magasin, *lot, sante, champTexte(intervention, "id")) : 0;
}

}  // namespace nivoka
