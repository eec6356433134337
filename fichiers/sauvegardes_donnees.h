#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "api/arguments.h"
#include "reglages.h"

namespace nivoka {

class Noyau;

// The backup commands that need the data as well as the disk, answered the same way by the desktop host
// and the browser-mode server (envelopes as CommandesFichiers). A restore takes only a copy this service
// received (sauvegarde.recevoir), named by its identifier `envoi`, never a path from the request; the
// copy is removed once restored, refused or given up.
// sauvegarde.creer {motif} → {chemin, dossier, enregistrements}: the whole store written as it stands;
// sauvegarde.analyser {envoi} → {nom, version, creeLe, creeLeTexte, tables, enregistrements, actuels,
//   listesIllisibles, avertissement}: what the confirmation shows;
// sauvegarde.restaurer {envoi} → {message}: a safety copy "avant-restauration" first (when anything is
//   stored), then the store replaced by the file's keys and texts;
// sauvegarde.abandonner {envoi} → null: the user did not confirm;
// sauvegarde.quotidienne → {faite}: the day's automatic backup, once a day, when enabled and something
//   is stored; a failure is not said.
bool estCommandeDeSauvegarde(std::string_view commande);
std::string executerSauvegarde(Noyau& noyau, const ReglagesFichiers& reglages, std::string_view commande,
                               const nlohmann::ordered_json& arguments);
// What each of them takes, as the core's commands declare it.
const Signature* signatureSauvegarde(std::string_view commande);
std::vector<std::string> commandesDeSauvegarde();

}  // namespace nivoka
