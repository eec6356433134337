#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stockage/json_texte.h"

namespace nivoka {

// The weather of one chosen town and the indicative risks it brings to ponds. The core only builds the
// requests and reads their answers: the host or the browser-mode server sends them (the core has no
// network access).

// A member of an object answered by a service; null when it is missing or the value is not an object.
const Json& membreMeteo(const Json& objet, std::string_view nom);

// The town shown while no readable one is stored: Niamey.
Json villeParDefaut();

// A town object with finite `latitude` and `longitude` numbers; nullopt for anything else (a town with a
// null coordinate counts as unreadable).
std::optional<Json> villeLisible(const Json& ville);

// True when the two towns lie at the same latitude and longitude.
bool memeLieu(const Json& a, const Json& b);

// The query of a forecast request for that town, keys in their order, values encoded as a browser's
// URLSearchParams writes them ("latitude=13.5116&longitude=2.1254&current=…&forecast_days=7").
std::string requetePrevisions(const Json& ville);
// The query of a town search for the trimmed text ("name=Tillab%C3%A9ri&count=8&language=fr&format=json").
std::string requeteVilles(std::string_view texte);

// application/x-www-form-urlencoded, UTF-8: letters, digits and *-._ as they are, a space as "+", any
// other byte as %XX.
std::string encoderValeurUrl(std::string_view valeur);

// The text of a WMO weather code ("Ciel dégagé", "Orage"…); "Conditions variables" for any other code
// or none.
std::string libelleTemps(const Json& code);

// The risk texts of a forecast answer, in their order: heat (highest maximum ≥ 40 °C), cold (lowest
// minimum ≤ 2 °C), heavy rain (≥ 30 mm a day), strong wind (≥ 50 km/h). Nothing without days.
std::vector<std::string> risquesMeteo(const Json& meteo);

// A measured value in French with at most one decimal and its unit ("41,5 °C"), "—" when it is not a
// finite number.
std::string mesureMeteo(const Json& valeur, std::string_view unite);

// The answer to a forecast request, read: the forecast, or the error the screen shows.
struct LecturePrevisions {
  std::optional<Json> meteo;
  std::string erreur;
};
LecturePrevisions lirePrevisions(long statut, std::string_view corps);

// The towns of a search answer with finite coordinates, or the message the screen shows instead.
struct LectureRecherche {
  std::vector<Json> villes;
  std::string message;
};
LectureRecherche lireRecherche(long statut, std::string_view corps);

// "Tillabéri · Tillabéri, Niger" (the town box) and "Tillabéri · Tillabéri (Niger)" (a search result).
std::string libelleVille(const Json& ville);
std::string libelleResultat(const Json& ville);

}  // namespace nivoka
