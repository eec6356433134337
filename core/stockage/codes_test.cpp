/*
 * Checks both code generators on small lists, each table row naming its case so that a failure
 * tells which one broke. The same kinds of list go through both, which shows where reading the
 * final digits and reading all digits part ways.
 */
#include "stockage/codes.h"

#include <gtest/gtest.h>

namespace nivoka {
namespace {

// A null entry makes a record with no code field at all, not one whose code is null.
Json avecCodes(std::initializer_list<Json> codes) {
  Json liste = Json::array();
  for (const auto& code : codes) {
    Json enregistrement = {{"id", "x"}};
    if (!code.is_null()) enregistrement["code"] = code;
    liste.push_back(enregistrement);
  }
  return liste;
}

TEST(Codes, CodeSuivantLitLesChiffresDeFin) {
  struct Cas {
    const char* nom;
    Json liste;
    const char* attendu;
  };
  const Cas cas[] = {
      {"liste vide", Json::array(), "LOT-0001"},
      {"plus grand plus un", avecCodes({"LOT-0009", "LOT-0012"}), "LOT-0013"},
      {"au-delà de quatre chiffres", avecCodes({"LOT-9999"}), "LOT-10000"},
      {"sans code ou sans chiffre final", avecCodes({nullptr, "LOT-A", "LOT-12B"}), "LOT-0001"},
      {"seuls les chiffres de fin", avecCodes({"L2024-0005"}), "LOT-0006"},
      {"préfixe d'un autre module ignoré", avecCodes({"BAS-0040"}), "LOT-0041"},
  };
  for (const auto& c : cas) EXPECT_EQ(codeSuivant(c.liste, "LOT"), c.attendu) << c.nom;
}

TEST(Codes, CodeSuivantChiffresLitTousLesChiffres) {
  struct Cas {
    const char* nom;
    Json liste;
    const char* attendu;
  };
  // "PIS2-0005" reads as 20005 and gives PIS-20006; "F1R2M-3" reads as 123 and gives PIS-0124.
  const Cas cas[] = {
      {"liste vide", Json::array(), "PIS-0001"},
      {"plus grand plus un", avecCodes({"PIS-0003", "PIS-0011"}), "PIS-0012"},
      {"chiffres avant le tiret comptés en tête", avecCodes({"PIS2-0005"}), "PIS-20006"},
      {"code sans chiffre", avecCodes({"PIS-ABC", nullptr}), "PIS-0001"},
      {"chiffres au milieu", avecCodes({"F1R2M-3"}), "PIS-0124"},
  };
  for (const auto& c : cas) EXPECT_EQ(codeSuivantChiffres(c.liste, "PIS"), c.attendu) << c.nom;
}

}  // namespace
}  // namespace nivoka
