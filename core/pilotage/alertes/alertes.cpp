#include "pilotage/alertes/alertes.h"

#include <algorithm>

namespace nivoka {

int rangPriorite(std::string_view priorite) {
  if (priorite == kUrgent) return 0;
  if (priorite == kAttention) return 1;
  return 2;
}

std::vector<Alerte> calculerAlertes(const Magasin&, std::string_view) { return {}; }

size_t nombreAlertesASuivre(const Magasin& magasin, std::string_view aujourdhui) {
  const std::vector<Alerte> alertes = calculerAlertes(magasin, aujourdhui);
  return static_cast<size_t>(std::count_if(
      alertes.begin(), alertes.end(), [](const Alerte& alerte) { return alerte.priorite != kInformation; }));
}

Json versJson(const Alerte& alerte) {
  return {{"id", alerte.id},       {"priorite", alerte.priorite}, {"domaine", alerte.domaine},
          {"titre", alerte.titre}, {"detail", alerte.detail},     {"module", alerte.module}};
}

}  // namespace nivoka
