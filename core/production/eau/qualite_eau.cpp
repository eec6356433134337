/*
 * Turns one water reading into findings, then into the overall level and text built from them.
 * `evaluerReleve` takes the temperature and oxygen limits from the species and uses fixed limits
 * for the rest; `niveauGlobal`, `texteConstats` and `versJson` work only on its result. No state
 * is kept between calls.
 */
#include "production/eau/qualite_eau.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "production/references/references.h"
#include "stockage/formats_fr.h"

namespace nivoka {

namespace {

// Empty for an absent field, null, text such as "5" or a number that is not finite, so an
// unmeasured parameter is skipped and not judged as 0.
std::optional<double> mesure(const Json& releve, std::string_view cle) {
  if (!releve.is_object()) return std::nullopt;
  auto valeur = releve.find(cle);
  if (valeur == releve.end() || !valeur->is_number()) return std::nullopt;
  const double nombre = valeur->get<double>();
  if (!std::isfinite(nombre)) return std::nullopt;
  return nombre;
}

std::string fr(double valeur, int decimales) { return formatNombre(Json(valeur), decimales); }

// One parameter: the urgent test first, then the warning; at most one finding.
void juger(std::vector<Constat>& constats, std::string_view parametre, bool urgent, bool attention,
           std::string messageUrgent, std::string messageAttention) {
  if (urgent) {
    constats.push_back({std::string(parametre), std::string(kUrgent), std::move(messageUrgent)});
  } else if (attention) {
    constats.push_back({std::string(parametre), std::string(kAttention), std::move(messageAttention)});
  }
}

}  // namespace

std::vector<Constat> evaluerReleve(const Json& releve, std::string_view espece) {
  const Espece& plages = especeDe(Json(espece));
  std::vector<Constat> constats;
  if (auto t = mesure(releve, "temperature")) {
    const std::string message =
        fr(*t, 1) + " °C (optimum " + nombreJs(plages.tMin) + "–" + nombreJs(plages.tMax) + " °C)";
    // Limits are strict. For a range of 24–30, 23 °C is a warning, below 20 or above 33 is urgent,
    // and exactly 24 gives no finding.
    juger(constats, "Température", *t < plages.tMin - 4 || *t > plages.tMax + 3,
          *t < plages.tMin || *t > plages.tMax, message, message);
  }
  if (auto o = mesure(releve, "oxygene")) {
    // The urgent limit lies 1 mg/L under the minimum but never below 1. With a minimum of 3, 1,9
    // is urgent and 2 only a warning; with a minimum of 2, 1,9 is a warning.
    juger(constats, "Oxygène", *o < std::max(1.0, plages.o2Min - 1), *o < plages.o2Min,
          fr(*o, 1) + " mg/L : aérer ou renouveler l'eau, réduire l'aliment",
          fr(*o, 1) + " mg/L (minimum conseillé " + nombreJs(plages.o2Min) + " mg/L)");
  }
  if (auto ph = mesure(releve, "ph")) {
    const std::string message = "pH " + fr(*ph, 1) + " (plage conseillée 6,5–8,5)";
    // The same for every species: exactly 5,5 or 9,5 is still a warning, exactly 6,5 or 8,5 is no
    // finding.
    juger(constats, "pH", *ph < 5.5 || *ph > 9.5, *ph < 6.5 || *ph > 8.5, message, message);
  }
  if (auto a = mesure(releve, "ammoniac")) {
    // Exactly 2 mg/L is a warning and exactly 1 mg/L passes, in line with the "≤ 1" of the
    // message.
    juger(constats, "Ammoniac", *a > 2, *a > 1, fr(*a, 2) + " mg/L : renouveler l'eau, suspendre l'aliment",
          fr(*a, 2) + " mg/L (conseillé ≤ 1 mg/L)");
  }
  if (auto n = mesure(releve, "nitrites")) {
    const std::string message = fr(*n, 2) + " mg/L (conseillé ≤ 0,5 mg/L)";
    juger(constats, "Nitrites", *n > 1, *n > 0.5, message, message);
  }
  if (auto s = mesure(releve, "transparence")) {
    // Low transparency is never urgent, so the empty urgent message cannot reach a finding.
    juger(constats, "Transparence", false, *s < 20, "",
          fr(*s, 0) + " cm : eau trop chargée (risque de manque d'oxygène la nuit)");
  }
  return constats;
}

// A reading with nothing judged is "Bon" too. The returned view points to constant text and does
// not depend on the life of `constats`.
std::string_view niveauGlobal(const std::vector<Constat>& constats) {
  if (constats.empty()) return "Bon";
  const bool urgent =
      std::any_of(constats.begin(), constats.end(), [](const Constat& c) { return c.niveau == kUrgent; });
  return urgent ? kUrgent : kAttention;
}

// Gives an empty string without findings; the separator is only put before the second finding and
// later ones.
std::string texteConstats(const std::vector<Constat>& constats) {
  std::string texte;
  for (const Constat& constat : constats) {
    if (!texte.empty()) texte += " · ";
    texte += constat.parametre + " : " + constat.message;
  }
  return texte;
}

Json versJson(const Constat& constat) {
  return {{"parametre", constat.parametre}, {"niveau", constat.niveau}, {"message", constat.message}};
}

}  // namespace nivoka
