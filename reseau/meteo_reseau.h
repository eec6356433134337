#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "api/arguments.h"
#include "obtention.h"

namespace nivoka {

class Noyau;

namespace reseau {

// Where the weather requests go: the forecast and geocoding services (build settings, which the
// browser-mode server's options may replace), and how each request is bounded.
struct ReglagesMeteo {
  std::string adressePrevisions;
  std::string adresseRecherche;
  ReglagesObtention obtention;
};
ReglagesMeteo reglagesMeteoDeConstruction();

// The weather commands that need the network, answered the same way by the desktop host and the
// browser-mode server (envelopes as the core's): the core builds each request and reads its answer, in
// between the request is sent here.
// meteo.actualiser → the weather screen once the chosen town's forecast is downloaded and stored (or
//   with the download's error line);
// meteo.rechercher {texte} → {villes, message}: the towns the geocoding service found.
bool estCommandeMeteo(std::string_view commande);
std::string executerMeteo(Noyau& noyau, const ReglagesMeteo& reglages, std::string_view commande,
                          const nlohmann::ordered_json& arguments);
// What each of them takes, as the core's commands declare it.
const Signature* signatureMeteo(std::string_view commande);
std::vector<std::string> commandesMeteo();

}  // namespace reseau
}  // namespace nivoka
