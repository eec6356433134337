#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pilotage/alertes/alertes.h"

namespace nivoka {

class Magasin;

// The rules of the alert engine, grouped by the registers they read, so that a group's alerts are kept
// until one of its registers is written. Each alert carries the number of the rule that raised it (1 to
// 14): the engine's list is ordered by priority, then by rule, then in the order a rule raises them.

struct AlerteDeRegle {
  int regle = 0;
  Alerte alerte;
};
using AlertesDeRegles = std::vector<AlerteDeRegle>;

// What every rule is given: the store, today (YYYY-MM-DD) and where to put its alerts.
struct Regles {
  const Magasin& magasin;
  const std::string& aujourdhui;
  AlertesDeRegles& alertes;

  void lever(int regle, std::string id, std::string_view priorite, std::string_view domaine,
             std::string titre, std::string detail, std::string_view module) const;
};

// 1: water out of range (latest reading of the last 7 days, in an occupied active pond).
void reglesEauHorsNormes(const Regles& regles);
// 1: reading due (occupied active pond without a reading for more than 3 days).
void reglesRelevesDus(const Regles& regles);
// 2, 5, 6, 7: deaths of the last 7 days, withdrawal periods, overstocking, growth and harvest.
void reglesLots(const Regles& regles);
// 3, 4: health reminders and planned interventions.
void reglesSante(const Regles& regles);
// 8: hatchings due or overdue.
void reglesEcloserie(const Regles& regles);
// 9, 10: stock at its alert threshold, feed running out.
void reglesStocks(const Regles& regles);
// 11: running batches without a ration for 3 days.
void reglesLotsNonNourris(const Regles& regles);
// 12: invoices unpaid after 30 days.
void reglesImpayes(const Regles& regles);
// 13: planned maintenance past its date.
void reglesMaintenances(const Regles& regles);
// 14: no backup, or an old one.
void reglesSauvegarde(const Regles& regles);

// Texts joined by " · ".
std::string joindrePoints(const std::vector<std::string>& textes);

}  // namespace nivoka
