#pragma once

#include <string_view>
#include <vector>

#include "pilotage/alertes/alertes.h"
#include "pilotage/conseiller/conseil.h"

namespace nivoka {

// What to do about an alert of that domain; "Examiner la situation dans le module concerné." for a
// domain without its own advice ("Sauvegarde").
std::string_view recommandationDuDomaine(std::string_view domaine);

// Every alert, in the order given, as a piece of advice "alerte-{id}" with its priority, domain and title,
// its detail as the finding and its domain's recommendation.
std::vector<Conseil> conseilsDesAlertes(const std::vector<Alerte>& alertes);

}  // namespace nivoka
