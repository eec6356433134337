/*
 * Judges a water reading against the ranges of a species. The thresholds live in one template,
 * which hands each measured parameter's two verdicts to a callback; one caller turns them into
 * written findings, the other only into a level, so the two can't disagree. The remaining
 * functions summarise or serialise findings already made.
 */
#include "production/eau/qualite_eau.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "production/references/references.h"
#include "stockage/formats_fr.h"

namespace nivoka {

namespace {

// A missing field, a number stored as text or a non-finite value all give nullopt, and the
// parameter is then skipped without a finding.
std::optional<double> mesure(const Json& releve, std::string_view cle) {
  if (!releve.is_object()) return std::nullopt;
  auto valeur = releve.find(cle);
  if (valeur == releve.end() || !valeur->is_number()) return std::nullopt;
  const double nombre = valeur->get<double>();
  if (!std::isfinite(nombre)) return std::nullopt;
  return nombre;
}

std::string fr(double valeur, int decimales) { return formatNombre(Json(valeur), decimales); }

// Each measured parameter in turn, in the judgement's order: `noter(parametre, urgent, attention,
// messageUrgent, messageAttention)`, the messages being made only when asked for.
template <class Noter>
void juger(const Json& releve, std::string_view espece, Noter&& noter) {
  const Espece& plages = especeDe(Json(espece));
  if (auto t = mesure(releve, "temperature")) {
    auto message = [&] {
      return fr(*t, 1) + " °C (optimum " + nombreJs(plages.tMin) + "–" + nombreJs(plages.tMax) + " °C)";
    };
    // Both flags may be true together, so callbacks must give urgent precedence. The margins
    // differ: for an optimum of 25–32 °C, 22 °C is a warning, while below 21 °C or above 35 °C is
    // urgent.
    noter("Température", *t < plages.tMin - 4 || *t > plages.tMax + 3, *t < plages.tMin || *t > plages.tMax,
          message, message);
  }
  // The urgent limit lies 1 mg/L under the minimum but never below 1: a minimum of 3 gives 2, a
  // minimum of 1.5 gives 1 rather than 0.5.
  if (auto o = mesure(releve, "oxygene")) {
    noter(
        "Oxygène", *o < std::max(1.0, plages.o2Min - 1), *o < plages.o2Min,
        [&] { return fr(*o, 1) + " mg/L : aérer ou renouveler l'eau, réduire l'aliment"; },
        [&] { return fr(*o, 1) + " mg/L (minimum conseillé " + nombreJs(plages.o2Min) + " mg/L)"; });
  }
  if (auto ph = mesure(releve, "ph")) {
    auto message = [&] { return "pH " + fr(*ph, 1) + " (plage conseillée 6,5–8,5)"; };
    // Bounds are strict, so 6.5 and 8.5 raise nothing, and exactly 5.5 or 9.5 is only a warning.
    noter("pH", *ph < 5.5 || *ph > 9.5, *ph < 6.5 || *ph > 8.5, message, message);
  }
  if (auto a = mesure(releve, "ammoniac")) {
    noter(
        "Ammoniac", *a > 2, *a > 1,
        [&] { return fr(*a, 2) + " mg/L : renouveler l'eau, suspendre l'aliment"; },
        [&] { return fr(*a, 2) + " mg/L (conseillé ≤ 1 mg/L)"; });
  }
  if (auto n = mesure(releve, "nitrites")) {
    auto message = [&] { return fr(*n, 2) + " mg/L (conseillé ≤ 0,5 mg/L)"; };
    noter("Nitrites", *n > 1, *n > 0.5, message, message);
  }
  // Low transparency is never urgent, so the urgent message is an empty placeholder that
  // evaluerReleve does not call.
  if (auto s = mesure(releve, "transparence")) {
    noter(
        "Transparence", false, *s < 20, [] { return std::string(); },
        [&] { return fr(*s, 0) + " cm : eau trop chargée (risque de manque d'oxygène la nuit)"; });
  }
}

}  // namespace

std::vector<Constat> evaluerReleve(const Json& releve, std::string_view espece) {
  std::vector<Constat> constats;
  // At most one finding per parameter: the urgent test first, then the warning.
  juger(releve, espece,
        [&](std::string_view parametre, bool urgent, bool attention, auto messageUrgent,
            auto messageAttention) {
          if (urgent) {
            constats.push_back({std::string(parametre), std::string(kUrgent), messageUrgent()});
          } else if (attention) {
            constats.push_back({std::string(parametre), std::string(kAttention), messageAttention()});
          }
        });
  return constats;
}

std::string_view niveauReleve(const Json& releve, std::string_view espece) {
  bool urgent = false, attention = false;
  // The message makers are ignored, which saves all the number formatting.
  juger(releve, espece, [&](std::string_view, bool estUrgent, bool estAttention, auto, auto) {
    urgent = urgent || estUrgent;
    attention = attention || estAttention;
  });
  return urgent ? kUrgent : attention ? kAttention : "Bon";
}

// The returned view refers to a constant, not to `constats`, so it outlives the vector.
std::string_view niveauGlobal(const std::vector<Constat>& constats) {
  if (constats.empty()) return "Bon";
  const bool urgent =
      std::any_of(constats.begin(), constats.end(), [](const Constat& c) { return c.niveau == kUrgent; });
  return urgent ? kUrgent : kAttention;
}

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
