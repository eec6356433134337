#include "pilotage/alertes/alertes.h"

#include <algorithm>

namespace nivoka {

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
