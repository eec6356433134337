#pragma once

#include <vector>

#include "pilotage/alertes/alertes.h"
#include "pilotage/conseiller/conseil.h"
#include "pilotage/conseiller/conseils_operationnels.h"
#include "pilotage/conseiller/resume_production.h"

namespace nivoka {

// The advisor's list, never empty: the rules over the field registers, every alert with its domain's
// recommendation, the production rules, then "vide" (no field record at all and nothing else to say) or
// "suivi" (nothing to say), sorted by priority with each priority in the rules' order.
std::vector<Conseil> calculerConseils(const RegistresOperationnels& registres,
                                      const std::vector<Alerte>& alertes, const ResumeProduction& resume);

}  // namespace nivoka
