#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "reglages.h"

namespace nivoka {

class Noyau;

// The backup commands that need the data as well as the disk, answered the same way by the desktop host
// and the browser-mode server (envelopes as CommandesFichiers):
// sauvegarde.creer {motif} → {chemin, dossier, enregistrements}: the whole store written as it stands;
// sauvegarde.restaurer {chemin} → {message}: a safety copy "avant-restauration" first (when anything is
//   stored), then the store replaced by the file's keys and texts;
// sauvegarde.quotidienne → {faite}: the day's automatic backup, once a day, when enabled and something
//   is stored; a failure is not said.
bool estCommandeDeSauvegarde(std::string_view commande);
std::string executerSauvegarde(Noyau& noyau, const ReglagesFichiers& reglages, std::string_view commande,
                               const nlohmann::ordered_json& arguments);

}  // namespace nivoka
