/*
 * Pins down how a reading is judged against the ranges of a species, without storage or commands.
 * A table of single readings gives values at and around the thresholds with the exact findings
 * expected, and each case also checks that the short path to the level agrees with the full
 * findings. A second test covers the default species, the overall level and the text that joins
 * the findings.
 */
#include "production/eau/qualite_eau.h"

#include <gtest/gtest.h>

namespace nivoka {
namespace {

// One case: a reading judged for a species, with every finding written in one string so that
// level, order and wording are compared together.
struct Cas {
  const char* nom;
  const char* espece;
  Json releve;
  std::string constats;  // "niveau parametre : message" joined by " | ", "" when fine
};

// Keeps the level in front of each finding, which texteConstats leaves out, so that a wrong level
// shows in the comparison.
std::string ecrire(const std::vector<Constat>& constats) {
  std::string texte;
  for (const Constat& c : constats) {
    if (!texte.empty()) texte += " | ";
    texte += c.niveau + " " + c.parametre + " : " + c.message;
  }
  return texte;
}

TEST(EvaluerReleve, SeuilsDeLEspece) {
  // Values on a limit belong to the milder side: for tilapia 32 °C is fine and 35 °C is a warning,
  // while 35,1 °C is urgent; oxygen at 3 is fine, at 2 a warning, and at 1,9 urgent. For Clarias
  // 1,99 mg/L is displayed as "2 mg/L" yet still warned about, because the exact value is judged
  // and not the rounded one. An unknown species takes the ranges of "Autre", and a number stored
  // as text is ignored. The last case gives its keys in another order to show that findings follow
  // a fixed one.
  const Cas cas[] = {
      {"tilapia 20,5 °C",
       "Tilapia",
       {{"temperature", 20.5}},
       "Urgent Température : 20,5 °C (optimum 25–32 °C)"},
      {"tilapia 21 °C", "Tilapia", {{"temperature", 21}}, "Attention Température : 21 °C (optimum 25–32 °C)"},
      {"tilapia 24,9 °C",
       "Tilapia",
       {{"temperature", 24.9}},
       "Attention Température : 24,9 °C (optimum 25–32 °C)"},
      {"tilapia 32 °C", "Tilapia", {{"temperature", 32}}, ""},
      {"tilapia 35 °C", "Tilapia", {{"temperature", 35}}, "Attention Température : 35 °C (optimum 25–32 °C)"},
      {"tilapia 35,1 °C",
       "Tilapia",
       {{"temperature", 35.1}},
       "Urgent Température : 35,1 °C (optimum 25–32 °C)"},
      {"tilapia O2 3", "Tilapia", {{"oxygene", 3}}, ""},
      {"tilapia O2 2",
       "Tilapia",
       {{"oxygene", 2.0}},
       "Attention Oxygène : 2 mg/L (minimum conseillé 3 mg/L)"},
      {"tilapia O2 1,9",
       "Tilapia",
       {{"oxygene", 1.9}},
       "Urgent Oxygène : 1,9 mg/L : aérer ou renouveler l'eau, réduire l'aliment"},
      {"clarias O2 0,9",
       "Clarias",
       {{"oxygene", 0.9}},
       "Urgent Oxygène : 0,9 mg/L : aérer ou renouveler l'eau, réduire l'aliment"},
      {"clarias O2 1", "Clarias", {{"oxygene", 1}}, "Attention Oxygène : 1 mg/L (minimum conseillé 2 mg/L)"},
      {"clarias O2 1,99",
       "Clarias",
       {{"oxygene", 1.99}},
       "Attention Oxygène : 2 mg/L (minimum conseillé 2 mg/L)"},
      {"clarias O2 2", "Clarias", {{"oxygene", 2}}, ""},
      {"sans lot : Autre 23,9 °C",
       "Autre",
       {{"temperature", 23.9}},
       "Attention Température : 23,9 °C (optimum 24–30 °C)"},
      {"espèce inconnue : Autre",
       "Silure",
       {{"temperature", 30.5}, {"oxygene", 2.5}},
       "Attention Température : 30,5 °C (optimum 24–30 °C) | Attention Oxygène : 2,5 mg/L (minimum conseillé "
       "3 mg/L)"},
      {"pH 6,5 et 8,5 bons", "Tilapia", {{"ph", 6.5}}, ""},
      {"pH 8,5", "Tilapia", {{"ph", 8.5}}, ""},
      {"pH 6,4", "Tilapia", {{"ph", 6.4}}, "Attention pH : pH 6,4 (plage conseillée 6,5–8,5)"},
      {"pH 9,6", "Tilapia", {{"ph", 9.6}}, "Urgent pH : pH 9,6 (plage conseillée 6,5–8,5)"},
      {"pH 5,4", "Tilapia", {{"ph", 5.4}}, "Urgent pH : pH 5,4 (plage conseillée 6,5–8,5)"},
      {"ammoniac 1", "Tilapia", {{"ammoniac", 1}}, ""},
      {"ammoniac 1,5", "Tilapia", {{"ammoniac", 1.5}}, "Attention Ammoniac : 1,5 mg/L (conseillé ≤ 1 mg/L)"},
      {"ammoniac 2,25",
       "Tilapia",
       {{"ammoniac", 2.25}},
       "Urgent Ammoniac : 2,25 mg/L : renouveler l'eau, suspendre l'aliment"},
      {"nitrites 0,5", "Tilapia", {{"nitrites", 0.5}}, ""},
      {"nitrites 0,75",
       "Tilapia",
       {{"nitrites", 0.75}},
       "Attention Nitrites : 0,75 mg/L (conseillé ≤ 0,5 mg/L)"},
      {"nitrites 1,2", "Tilapia", {{"nitrites", 1.2}}, "Urgent Nitrites : 1,2 mg/L (conseillé ≤ 0,5 mg/L)"},
      {"transparence 19",
       "Tilapia",
       {{"transparence", 19}},
       "Attention Transparence : 19 cm : eau trop chargée (risque de manque d'oxygène la nuit)"},
      {"transparence 0 jamais urgente",
       "Tilapia",
       {{"transparence", 0}},
       "Attention Transparence : 0 cm : eau trop chargée (risque de manque d'oxygène la nuit)"},
      {"transparence 20", "Tilapia", {{"transparence", 20}}, ""},
      {"renouvellement jamais jugé", "Tilapia", {{"renouvellement", 0}}, ""},
      {"non mesurés et textes ignorés",
       "Tilapia",
       {{"temperature", nullptr}, {"oxygene", "1"}, {"ph", Json()}},
       ""},
      {"ordre des paramètres",
       "Tilapia",
       {{"transparence", 10}, {"ph", 9}, {"oxygene", 1}, {"temperature", 40}},
       "Urgent Température : 40 °C (optimum 25–32 °C) | Urgent Oxygène : 1 mg/L : aérer ou renouveler l'eau, "
       "réduire l'aliment | Attention pH : pH 9 (plage conseillée 6,5–8,5) | Attention Transparence : 10 cm "
       ": "
       "eau trop chargée (risque de manque d'oxygène la nuit)"},
  };
  for (const Cas& c : cas) {
    // Goes through the full findings; the name of the case is printed on failure, since the
    // readings alone are hard to tell apart.
    const auto constats = evaluerReleve(c.releve, c.espece);
    EXPECT_EQ(ecrire(constats), c.constats) << c.nom;
    // The screens rank every pond by the level alone, without writing its findings.
    EXPECT_EQ(niveauReleve(c.releve, c.espece), niveauGlobal(constats)) << c.nom;
  }
}

TEST(EvaluerReleve, EspeceParDefautEtNiveauGlobal) {
  // Without a species the oxygen minimum is 3 mg/L, so 2,5 gives a warning; with the Clarias
  // minimum of 2 it would give none.
  EXPECT_EQ(ecrire(evaluerReleve({{"oxygene", 2.5}})),
            "Attention Oxygène : 2,5 mg/L (minimum conseillé 3 mg/L)");
  // No finding at all means "Bon".
  EXPECT_EQ(niveauGlobal({}), "Bon");
  // One warning and one urgent finding together: the overall level must be the worse of the two,
  // whatever their order in the reading.
  const auto constats = evaluerReleve({{"ph", 9}, {"oxygene", 0.5}}, "Tilapia");
  EXPECT_EQ(niveauGlobal(constats), "Urgent");
  EXPECT_EQ(niveauGlobal(evaluerReleve({{"ph", 9}}, "Tilapia")), "Attention");
  // Oxygen comes before pH although the reading names pH first.
  EXPECT_EQ(texteConstats(constats),
            "Oxygène : 0,5 mg/L : aérer ou renouveler l'eau, réduire l'aliment · pH : pH 9 (plage conseillée "
            "6,5–8,5)");
}

}  // namespace
}  // namespace nivoka
