#pragma once

#include <vector>

#include "pilotage/alertes/alertes.h"
#include "stockage/json_texte.h"

namespace nivoka {

// The panel "Alertes prioritaires" drawn from the alert engine's list, sorted by priority:
// - `titre`: the number of alerts that are not "Information", followed by " à suivre";
// - `alertes`: the first five of them, each as the engine gives it with `cible` (where its button leads:
//   its own module when the sidebar has it, else `alertes`), `icone` (⚠️ for "Urgent", else 🔔) and
//   `ligne` (domain · detail);
// - `voirToutes`: "Voir toutes les alertes (N)" with N the number of every alert, null when there is none.
Json panneauAlertes(const std::vector<Alerte>& alertes);

}  // namespace nivoka
