/*
 * Runs the French formats against a table of cases read from a file, then checks values that are
 * not numbers and the text search. casPartages loads the table, and instantLocal turns its local
 * times into instants.
 */
#include "stockage/formats_fr.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <sstream>

#include "stockage/texte_fr.h"

namespace nivoka {
namespace {

// The page's formats are checked against the same file, so screens and documents agree.
Json casPartages() {
  std::ifstream fichier(NIVOKA_CAS_FORMATS);
  std::stringstream contenu;
  contenu << fichier.rdbuf();
  auto cas = lireJson(contenu.str());
  // A file that cannot be read or parsed gives an empty object, which the assertion on
  // formatNombre then catches.
  return cas ? *cas : Json::object();
}

Instant instantLocal(const std::string& texte) {
  std::tm local{};
  strptime(texte.c_str(), "%Y-%m-%dT%H:%M:%S", &local);
  // -1 lets mktime work out whether summer time applies. The formatter converts back in the same
  // zone, so the expected texts do not depend on the machine's zone.
  local.tm_isdst = -1;
  return std::chrono::time_point_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::from_time_t(std::mktime(&local)));
}

TEST(FormatsFr, TableCommuneAvecLaPage) {
  const Json cas = casPartages();
  // Without this, an absent table would make the loop below pass without checking anything.
  ASSERT_FALSE(cas.value("formatNombre", Json::array()).empty());
  for (const auto& c : cas["formatNombre"]) {
    EXPECT_EQ(formatNombre(c["valeur"], c.value("decimales", 2)), c["attendu"].get<std::string>())
        << c["nom"];
  }
  for (const auto& c : cas["formatMontant"]) {
    EXPECT_EQ(formatMontant(c["valeur"]), c["attendu"].get<std::string>()) << c["nom"];
  }
  for (const auto& c : cas["formatDateFr"]) {
    EXPECT_EQ(formatDateFr(c["date"]), c["attendu"].get<std::string>()) << c["nom"];
  }
  for (const auto& c : cas["formatDateHeureFr"]) {
    EXPECT_EQ(formatDateHeureFr(instantLocal(c["local"])), c["attendu"].get<std::string>()) << c["nom"];
  }
}

TEST(FormatsFr, ValeurQuiNestPasUnNombre) {
  // Leading digits are not enough: the whole text has to be a number.
  EXPECT_EQ(formatNombre(Json("7abc")), "—");
  EXPECT_EQ(formatNombre(Json::array()), "—");
}

TEST(RechercheFr, MinusculesEtCorrespondance) {
  EXPECT_EQ(minusculesFr("ÉCLOSERIE Çà ŒUF"), "écloserie çà œuf");
  // The blanks around the query and the case of letters, accented ones included, must not matter.
  EXPECT_TRUE(correspondRecherche("  tillabÉri ", {"PIS-0001", "Moussa Issa", "Tillabéri"}));
  EXPECT_TRUE(
      correspondRecherche("issa tilla", {"Moussa Issa", "Tillabéri"}));  // champs joints par un espace
  EXPECT_FALSE(correspondRecherche("dosso", {"Moussa Issa", "Tillabéri"}));
  // A query made only of blanks matches everything.
  EXPECT_TRUE(correspondRecherche("   ", {"quoi que ce soit"}));
}

}  // namespace
}  // namespace nivoka
