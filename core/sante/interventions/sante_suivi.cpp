/*
 * Builds the health screen's follow-up lists from JSON arrays already in memory: reminders,
 * planned interventions, the week's death rates and batches under withdrawal. The rows point into
 * the arrays passed in, so those arrays must outlive the result and stay unmodified meanwhile.
 * Dates are compared as text, which gives calendar order because they are written year-month-day.
 * The sorts are stable, so equal keys keep stored order.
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

std::vector<RappelAffiche> rappelsAffiches(const Json& sante, const RappelsSuivis& suivis,
                                           const std::string& aujourdhui) {
  const std::string limite = ajouterJours(aujourdhui, 15);
  std::vector<RappelAffiche> rappels;
  for (const Json& intervention : sante) {
    const std::string rappel = champTexte(intervention, "prochainRappel");
    // The limit day is included: with today at 2024-03-10 the limit is 2024-03-25, so a reminder
    // on the 25th is kept and one on the 26th is dropped.
    if (rappel.empty() || !estRealisee(intervention) || rappel > limite || suivis.suivi(intervention))
      continue;
    // A reminder due today is not late yet.
    rappels.push_back({&intervention, rappel < aujourdhui});
  }
  std::stable_sort(rappels.begin(), rappels.end(), [](const RappelAffiche& a, const RappelAffiche& b) {
    return champTexte(*a.intervention, "prochainRappel") < champTexte(*b.intervention, "prochainRappel");
  });
  return rappels;
}

std::vector<const Json*> interventionsPlanifiees(const Json& sante) {
  std::vector<const Json*> planifiees;
  for (const Json& intervention : sante) {
    if (champTexte(intervention, "statut") == kPlanifie) planifiees.push_back(&intervention);
  }
  std::stable_sort(planifiees.begin(), planifiees.end(), [](const Json* a, const Json* b) {
    return champTexte(*a, "date") < champTexte(*b, "date");
  });
  return planifiees;
}

std::vector<MortaliteSemaine> mortalitesSemaine(const Json& lots, const Json& sante,
                                                const DonneesLots& donnees, const std::string& aujourdhui) {
  const std::string debut = ajouterJours(aujourdhui, -7);
  std::unordered_map<std::string, double> mortsParLot;
  for (const Json& intervention : sante) {
    if (estRealisee(intervention) && champTexte(intervention, "cible") == kCibleLot &&
        champTexte(intervention, "date") >= debut) {
      mortsParLot[champTexte(intervention, "lotId")] += nombreLu(intervention, "nbMorts");
    }
  }
  std::vector<MortaliteSemaine> lignes;
  for (const Json& lot : lots) {
    auto trouve = mortsParLot.find(champTexte(lot, "id"));
    // A batch whose done records add up to no deaths gets no row.
    if (!estEnCours(lot) || trouve == mortsParLot.end() || trouve->second <= 0) continue;
    const double morts = trouve->second;
    // The live count no longer includes these deaths, so adding them back gives the fish alive
    // before them: 10 dead with 890 left is 10 / 900, or 1.11 %.
    const double base = indicateursLot(lot, donnees).effectif + morts;
    lignes.push_back({&lot, morts, base > 0 ? morts / base * 100 : 0});
  }
  std::stable_sort(lignes.begin(), lignes.end(),
                   [](const MortaliteSemaine& a, const MortaliteSemaine& b) { return a.taux > b.taux; });
  return lignes;
}

std::vector<LotEnAttente> lotsEnAttente(const Json& lots, const DonneesLots& donnees,
                                        const std::string& aujourdhui) {
  std::vector<LotEnAttente> enAttente;
  for (const Json& lot : lots) {
    if (!estEnCours(lot)) continue;
    // An empty end date means that no withdrawal period is running.
    std::string fin = finDelaiAttente(lot, donnees, aujourdhui);
    if (!fin.empty()) enAttente.push_back({&lot, std::move(fin)});
  }
  return enAttente;
}

}  // namespace nivoka
