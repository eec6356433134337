/*
 * Turns towns into query strings, and the service's answers into forecasts, town lists, labels and
 * risk texts. The functions keep no state between calls and touch neither the store nor the
 * network. Answers are read through membreMeteo and fini, which reduce a missing member, a wrong
 * type or a non-finite number to null or nullopt, so one bad field costs one value and not the
 * whole answer. A service failure comes back as a message inside the returned structure.
 */
#include "pilotage/meteo/meteo.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "stockage/formats_fr.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

constexpr std::string_view kCourant =
    "temperature_2m,relative_humidity_2m,precipitation,wind_speed_10m,weather_code";
// risquesMeteo finds four of these series by name. Dropping one of them from the request would
// silence its risk, since an absent series has no extreme.
constexpr std::string_view kJournalier =
    "temperature_2m_max,temperature_2m_min,precipitation_sum,precipitation_probability_max,"
    "wind_speed_10m_max,weather_code";

// The type is tested before the conversion, so a null or a number written as text, such as "13.5",
// gives nullopt instead of a failed conversion.
std::optional<double> fini(const Json& valeur) {
  if (!valeur.is_number()) return std::nullopt;
  const double nombre = valeur.get<double>();
  return std::isfinite(nombre) ? std::optional<double>(nombre) : std::nullopt;
}

// Parameters keep the order of the list. Only the values are encoded, so the keys must be plain
// characters that need no escaping.
std::string requete(std::initializer_list<std::pair<std::string_view, std::string>> parametres) {
  std::string texte;
  for (const auto& [cle, valeur] : parametres) {
    if (!texte.empty()) texte.push_back('&');
    texte += std::string(cle) + "=" + encoderValeurUrl(valeur);
  }
  return texte;
}

// The extreme of a daily list over its finite values; nullopt without one.
std::optional<double> extreme(const Json& meteo, std::string_view serie, bool plusGrand) {
  std::optional<double> retenu;
  const Json& valeurs = membreMeteo(membreMeteo(meteo, "daily"), serie);
  if (!valeurs.is_array()) return retenu;
  for (const Json& valeur : valeurs) {
    const auto nombre = fini(valeur);
    // The first finite value is taken as it is and later ones must beat it; nulls and texts are
    // skipped. A series of 39.9 and "45" therefore keeps 39.9.
    if (nombre && (!retenu || (plusGrand ? *nombre > *retenu : *nombre < *retenu))) retenu = nombre;
  }
  return retenu;
}

std::string enUnite(double valeur, std::string_view unite) {
  return formatNombre(valeur, 1) + " " + std::string(unite);
}

}  // namespace

// Returns a reference either into objet, which must stay alive while it is used, or to one shared
// null. That null is not an object, so nested calls can run through a missing level and still end
// on null.
const Json& membreMeteo(const Json& objet, std::string_view nom) {
  static const Json kAbsent;
  if (!objet.is_object()) return kAbsent;
  const auto it = objet.find(nom);
  return it == objet.end() ? kAbsent : *it;
}

Json villeParDefaut() {
  return {{"name", "Niamey"},
          {"country", "Niger"},
          {"latitude", 13.5116},
          {"longitude", 2.1254},
          {"timezone", "Africa/Niamey"}};
}

// Returns the whole object, extra fields included. The name is not looked at here, so a caller
// that needs one has to check it.
std::optional<Json> villeLisible(const Json& ville) {
  if (!ville.is_object() || !fini(membreMeteo(ville, "latitude")) || !fini(membreMeteo(ville, "longitude")))
    return std::nullopt;
  return ville;
}

// Names are ignored and coordinates must be exactly equal, with no tolerance. The comparison is
// between optionals, so two coordinates that are both unreadable count as equal.
bool memeLieu(const Json& a, const Json& b) {
  return fini(membreMeteo(a, "latitude")) == fini(membreMeteo(b, "latitude")) &&
         fini(membreMeteo(a, "longitude")) == fini(membreMeteo(b, "longitude"));
}

std::string encoderValeurUrl(std::string_view valeur) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encode;
  for (const char c : valeur) {
    // The unsigned value is needed for the shift and the table index: where char is signed, the
    // bytes of "é" are negative. Its first byte, 0xC3, splits into 12 and 3 and is written %C3.
    const auto octet = static_cast<unsigned char>(c);
    const bool alphanumerique = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (alphanumerique || c == '*' || c == '-' || c == '.' || c == '_') {
      encode.push_back(c);
    } else if (c == ' ') {
      encode.push_back('+');
    } else {
      encode.push_back('%');
      encode.push_back(kHex[octet >> 4]);
      encode.push_back(kHex[octet & 0xF]);
    }
  }
  return encode;
}

// Expects a town that villeLisible accepted; NAN merely stands in for a coordinate that is not a
// finite number.
std::string requetePrevisions(const Json& ville) {
  return requete({{"latitude", nombreJs(fini(membreMeteo(ville, "latitude")).value_or(NAN))},
                  {"longitude", nombreJs(fini(membreMeteo(ville, "longitude")).value_or(NAN))},
                  {"current", std::string(kCourant)},
                  {"daily", std::string(kJournalier)},
                  {"timezone", "auto"},
                  {"forecast_days", "7"}});
}

std::string requeteVilles(std::string_view texte) {
  return requete({{"name", sansBlancs(texte)}, {"count", "8"}, {"language", "fr"}, {"format", "json"}});
}

// Codes that fall between the ranges, such as 4 or 68, reach the last line, while the storm range
// has no upper bound.
std::string libelleTemps(const Json& code) {
  const auto valeur = fini(code);
  if (!valeur) return "Conditions variables";
  const double c = *valeur;
  if (c == 0) return "Ciel dégagé";
  if (c >= 1 && c <= 3) return "Partiellement nuageux";
  if (c == 45 || c == 48) return "Brouillard";
  if (c >= 51 && c <= 67) return "Pluie ou bruine";
  if (c >= 71 && c <= 77) return "Neige";
  if (c >= 80 && c <= 82) return "Averses";
  if (c >= 95) return "Orage";
  return "Conditions variables";
}

std::vector<std::string> risquesMeteo(const Json& meteo) {
  std::vector<std::string> risques;
  const Json& jours = membreMeteo(membreMeteo(meteo, "daily"), "time");
  // An answer without days raises nothing, even if its series hold values above the thresholds.
  if (!jours.is_array() || jours.empty()) return risques;
  // Thresholds apply to the raw value and the text shows it rounded to one decimal: a wind of
  // 50.04 passes and is written "50 km/h", while a heat of 39.96 raises nothing. The four tests
  // are independent, so several risks can appear together.
  if (const auto t = extreme(meteo, "temperature_2m_max", true); t && *t >= 40) {
    risques.push_back("Chaleur élevée prévue (jusqu'à " + enUnite(*t, "°C") +
                      ") : l'eau des bassins peu profonds se réchauffe et perd son oxygène : renouveler "
                      "l'eau, aérer la nuit, réduire l'aliment aux heures chaudes et éviter pêches et "
                      "transports.");
  }
  if (const auto t = extreme(meteo, "temperature_2m_min", false); t && *t <= 2) {
    risques.push_back("Température basse prévue (jusqu'à " + enUnite(*t, "°C") +
                      ") : croissance ralentie et risque pour les alevins : réduire la ration, protéger "
                      "les bassins d'écloserie.");
  }
  if (const auto p = extreme(meteo, "precipitation_sum", true); p && *p >= 30) {
    risques.push_back("Fortes précipitations possibles (jusqu'à " + enUnite(*p, "mm/jour") +
                      ") : surveiller les digues et les trop-pleins, poser des filets anti-fuite, "
                      "contrôler pH et turbidité après la pluie.");
  }
  if (const auto v = extreme(meteo, "wind_speed_10m_max", true); v && *v >= 50) {
    risques.push_back("Vent fort possible (jusqu'à " + enUnite(*v, "km/h") +
                      ") : sécuriser cages flottantes, filets et toitures, protéger les stocks "
                      "d'aliment.");
  }
  return risques;
}

std::string mesureMeteo(const Json& valeur, std::string_view unite) {
  const auto nombre = fini(valeur);
  return nombre ? enUnite(*nombre, unite) : "—";
}

// The status comes first because the body of a failed request need not be JSON. The last check
// asks for an array of days but accepts an empty one. The result holds either a forecast or an
// error text, not both.
LecturePrevisions lirePrevisions(long statut, std::string_view corps) {
  if (statut < 200 || statut > 299) {
    return {std::nullopt, "Service météo indisponible (HTTP " + std::to_string(statut) + ")."};
  }
  auto meteo = lireJson(corps);
  if (!meteo) return {std::nullopt, "Réponse météo illisible."};
  if (!membreMeteo(membreMeteo(*meteo, "daily"), "time").is_array())
    return {std::nullopt, "Réponse météo incomplète."};
  return {std::move(meteo), {}};
}

LectureRecherche lireRecherche(long statut, std::string_view corps) {
  if (statut < 200 || statut > 299) return {{}, "Recherche indisponible."};
  const auto reponse = lireJson(corps);
  if (!reponse || !reponse->is_object()) {
    return {{}, "Recherche impossible hors connexion. Réessayez lorsque le réseau est disponible."};
  }
  LectureRecherche lecture;
  // A valid answer without "results" is not an error: the list stays empty and the message says
  // that no town was found.
  const Json& resultats = membreMeteo(*reponse, "results");
  if (resultats.is_array()) {
    for (const Json& resultat : resultats) {
      // Results without finite coordinates are dropped one by one, so the others can still be
      // offered.
      if (auto ville = villeLisible(resultat)) lecture.villes.push_back(std::move(*ville));
    }
  }
  if (lecture.villes.empty()) lecture.message = "Aucune ville trouvée.";
  return lecture;
}

std::string libelleVille(const Json& ville) {
  std::string libelle = champTexte(ville, "name");
  // Region and country are added only when present: without a region the label reads "Niamey,
  // Niger".
  if (const std::string region = champTexte(ville, "admin1"); !region.empty()) libelle += " · " + region;
  if (const std::string pays = champTexte(ville, "country"); !pays.empty()) libelle += ", " + pays;
  return libelle;
}

std::string libelleResultat(const Json& ville) {
  std::string libelle = champTexte(ville, "name");
  if (const std::string region = champTexte(ville, "admin1"); !region.empty()) libelle += " · " + region;
  if (const std::string pays = champTexte(ville, "country"); !pays.empty()) libelle += " (" + pays + ")";
  return libelle;
}

}  // namespace nivoka
