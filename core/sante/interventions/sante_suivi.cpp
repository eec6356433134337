/*
 * Derives two lists about running batches: their death rates over the last week and those still
 * under a withdrawal period. The results point into the `lots` array, which must outlive them and
 * stay unchanged.
 */
#include "sante/interventions/sante_suivi.h"

#include <algorithm>
#include <unordered_map>

#include "production/indicateurs/donnees_lots.h"
#include "production/indicateurs/indicateurs.h"
#include "production/lots/lots.h"
#include "sante/interventions/interventions.h"
#include "stockage/dates.h"
#include "stockage/saisie.h"

namespace nivoka {

std::vector<MortaliteSemaine> mortalitesSemaine(const Json& lots, const Json& sante,
                                                const DonneesLots& donnees, const std::string& aujourdhui) {
  const std::string debut = ajouterJours(aujourdhui, -7);
  std::unordered_map<std::string, double> mortsParLot;
  for (const Json& intervention : sante) {
    // Dates are ISO texts, so comparing strings compares days. For 2024-03-10 the start is
    // 2024-03-03, included.
    if (estRealisee(intervention) && champTexte(intervention, "cible") == kCibleLot &&
        champTexte(intervention, "date") >= debut) {
      mortsParLot[champTexte(intervention, "lotId")] += nombreLu(intervention, "nbMorts");
    }
  }
  std::vector<MortaliteSemaine> lignes;
  for (const Json& lot : lots) {
    auto trouve = mortsParLot.find(champTexte(lot, "id"));
    if (!estEnCours(lot) || trouve == mortsParLot.end() || trouve->second <= 0) continue;
    const double morts = trouve->second;
    // The live count is already net of these deaths, so they are added back: 30 dead with 970 left
    // gives 30 / 1000, or 3 %.
    const double base = indicateursLot(lot, donnees).effectif + morts;
    lignes.push_back({&lot, morts, base > 0 ? morts / base * 100 : 0});
  }
  // A stable sort keeps batches with equal rates in stored order.
  std::stable_sort(lignes.begin(), lignes.end(),
                   [](const MortaliteSemaine& a, const MortaliteSemaine& b) { return a.taux > b.taux; });
  return lignes;
}

std::vector<LotEnAttente> lotsEnAttente(const Json& lots, const DonneesLots& donnees,
                                        const std::string& aujourdhui) {
  std::vector<LotEnAttente> enAttente;
  for (const Json& lot : lots) {
    if (!estEnCours(lot)) continue;
    std::string fin = finDelaiAttente(lot, donnees, aujourdhui);
    if (!fin.empty()) enAttente.push_back({&lot, std::move(fin)});
  }
  return enAttente;
}

}  // namespace nivoka
