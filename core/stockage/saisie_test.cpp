/*
 * Checks the form readers, the French date conversion and the limit messages against typed
 * examples. The longer tests loop over a local table of cases and print the input on failure, so
 * the row at fault can be found. Refused inputs are expected as nullopt or false.
 */
#include "stockage/saisie.h"

#include <gtest/gtest.h>

#include "stockage/bornes.h"

namespace nivoka {
namespace {

TEST(Saisie, DateValideEstUnJourReelEntre1900Et2100) {
  struct Cas {
    const char* date;
    bool valide;
  };
  // Rows go in near pairs around each limit: 29 February in a leap year and in a common one, the
  // first and last allowed days and their neighbours. The last row shows that blanks are not
  // trimmed here, unlike in a French date.
  const Cas cas[] = {
      {"2024-02-29", true},  {"2024-02-30", false},  {"2025-02-29", false},  {"2026-13-01", false},
      {"2026-00-10", false}, {"2026-04-31", false},  {"1900-01-01", true},   {"1899-12-31", false},
      {"2100-12-31", true},  {"2101-01-01", false},  {"10240-09-04", false}, {"2024-2-3", false},
      {"", false},           {" 2024-02-03", false},
  };
  for (const auto& c : cas) EXPECT_EQ(estDateValide(c.date), c.valide) << c.date;
}

// An edit form starts from the stored number written as every screen writes it, which its reader takes back.
TEST(Saisie, NombreDuFormulaireALaFrancaise) {
  EXPECT_EQ(texteFormulaire(Json(1.5)), "1,5");
  EXPECT_EQ(texteFormulaire(Json(12345.67)), "12345,67");
  EXPECT_EQ(texteFormulaire(Json(325)), "325");
  EXPECT_EQ(texteFormulaire(Json(-0.25)), "-0,25");
  // A text keeps its point, even when it looks like a number.
  EXPECT_EQ(texteFormulaire(Json("1.5")), "1.5");
  EXPECT_EQ(texteFormulaire(Json()), "");
  const Json fiche = {{"profondeur", 1.2}, {"nom", "Étang A"}};
  EXPECT_EQ(texteFormulaire(fiche, "profondeur"), "1,2");
  // The round trip: 1.2 is written "1,2" and must be read back as exactly 1.2, or saving an
  // untouched form would change the record.
  EXPECT_EQ(nombreSaisiDe(Json{{"profondeur", texteFormulaire(fiche, "profondeur")}}, "profondeur"), 1.2);
}

// What the French date field sends, written as records store it; the day itself is judged by the module.
TEST(Saisie, DateFrancaiseEcriteCommeElleEstStockee) {
  struct Cas {
    const char* texte;
    std::optional<std::string> iso;
  };
  // "31/02/2026" is converted although no such day exists: only the shape of the text is checked
  // here.
  const Cas cas[] = {
      {"03/01/2027", "2027-01-03"},
      {"3/1/2027", "2027-01-03"},
      {" 31/12/2026 ", "2026-12-31"},
      {"31/02/2026", "2026-02-31"},
      {"31022026", std::nullopt},
      {"2026-02-10", std::nullopt},
      {"03/01/27", std::nullopt},
      {"03/001/2027", std::nullopt},
      {"03/01/20271", std::nullopt},
      {"03-01-2027", std::nullopt},
      {"", std::nullopt},
      {"a3/01/2027", std::nullopt},
  };
  for (const auto& c : cas) EXPECT_EQ(dateFrancaiseEnIso(c.texte), c.iso) << c.texte;
}

TEST(Saisie, DatesDesFormulairesConvertiesAToutesProfondeurs) {
  // Dates to convert are mixed with texts that must stay: `dateFin` is already in stored form,
  // `lieu` and `datation` hold a French date under names that are not date fields. `lignes` puts a
  // date inside an object inside a list.
  const Json arguments = {
      {"id", ""},
      {"session", {{"dateDebut", "04/03/2025"}, {"dateFin", "2025-03-05"}, {"lieu", "04/03/2025"}}},
      {"intervention", {{"date", "1/2/2026"}, {"prochainRappel", "15/02/2026"}, {"datation", "04/03/2025"}}},
      {"lignes", Json::array({{{"date", "31/02/2026"}}})}};
  const auto convertis = datesSaisiesEnIso(arguments);
  ASSERT_TRUE(convertis.has_value());
  // Comparing the written text also checks that the fields keep the order they were sent in.
  EXPECT_EQ(versTexteJson(*convertis),
            R"({"id":"","session":{"dateDebut":"2025-03-04","dateFin":"2025-03-05","lieu":"04/03/2025"},)"
            R"("intervention":{"date":"2026-02-01","prochainRappel":"2026-02-15","datation":"04/03/2025"},)"
            R"("lignes":[{"date":"2026-02-31"}]})");
  // One date is already in stored form and `theme` is not a date field, so nothing is found and
  // the answer is nullopt.
  EXPECT_FALSE(datesSaisiesEnIso({{"session", {{"dateDebut", "2025-03-04"}, {"theme", "01/02/2025"}}}}));
}

// What a form field typed the French way gives: the first comma is the decimal point, blanks around are
// trimmed, blanks between thousands are taken out, and anything else than a whole number text is refused.
TEST(Saisie, NombreTapeLuStrictement) {
  struct Cas {
    Json valeur;
    std::optional<double> attendu;
  };
  // The grouping rows show the rule for blanks: groups after the first have exactly three digits
  // and the first at most three, so "1 0", "1 0000" and "1000 000" are refused. "1e308" fits a
  // double and "1e309" overflows it.
  const Cas cas[] = {
      {"1,5", 1.5},
      {" 7,2 ", 7.2},
      {"1.5", 1.5},
      {"-1", -1.0},
      {"7abc", std::nullopt},
      {"1e308", 1e308},
      {"1e309", std::nullopt},
      {"Infinity", std::nullopt},
      {"NaN", std::nullopt},
      {"1,5,3", std::nullopt},
      {"1 000", 1000.0},
      {"1\u202F250", 1250.0},
      {"-12\u00A0500,5", -12500.5},
      {"1 000 000", 1e6},
      {"1 0", std::nullopt},
      {"1 0000", std::nullopt},
      {"1000 000", std::nullopt},
      {"12 ,5", std::nullopt},
      {"1,5 00", std::nullopt},
      {"0x10", std::nullopt},
      {2.5, 2.5},
      {Json(), std::nullopt},
      {true, std::nullopt},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(nombreSaisiDe(Json{{"x", c.valeur}}, "x"), c.attendu) << c.valeur.dump();
  }
  // A blank field takes the default, a blank one without default is nullopt, and a missing one is
  // treated as blank.
  EXPECT_EQ(nombreFormulaire(Json{{"x", "  "}}, "x", 0.0), 0.0);
  EXPECT_EQ(nombreFormulaire(Json{{"x", ""}}, "x"), std::nullopt);
  EXPECT_EQ(nombreFormulaire(Json::object(), "x", 3.0), 3.0);
}

TEST(Saisie, BorneNommeLeChampDansSonMessage) {
  EXPECT_EQ(messageBorne("Montant", kBorneMontant), "Montant : valeur trop élevée (10¹² FCFA au plus).");
  EXPECT_EQ(messageBorne("Délai d’attente", kBorneJours),
            "Délai d’attente : valeur trop élevée (3\u202F650 jours au plus).");
  // The bound itself is allowed. 1e12 + 1 is still exact in a double, so the next whole number can
  // be told from it.
  EXPECT_FALSE(depasse(1e12, kBorneMontant));
  EXPECT_TRUE(depasse(1e12 + 1, kBorneMontant));
}

}  // namespace
}  // namespace nivoka
