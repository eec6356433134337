/*
 * Pins down the exact names produced and the exact names refused, using fixed numbers in place of
 * a real process or clock so that each expected string can be written out in full.
 */
#include "noms.h"

#include <gtest/gtest.h>

namespace nivoka::noms {
namespace {

TEST(NomsFichiers, LettresEtChiffresDuType) {
  // Covers malformed bytes, with \xC3 a lead byte whose continuation is absent, and a non-ASCII
  // digit, which must be kept like any other.
  const std::pair<std::string_view, std::string_view> cas[] = {
      {"Reçu", "Reçu"},     {"Facture", "Facture"}, {"Bon d'achat", "Bondachat"}, {"N° 12/b", "N12b"},
      {"été_2-3", "été23"}, {"a\xFF\xC3z", "az"},   {"Ωμέγα ٣", "Ωμέγα٣"},        {"", ""},
  };
  for (const auto& [type, attendu] : cas) EXPECT_EQ(lettresEtChiffres(type), attendu) << type;
}

TEST(NomsFichiers, NomsDeRapportsAutorises) {
  // Written out again rather than read from kRapports, so that a name removed or altered there
  // fails here.
  for (std::string_view souche :
       {"rapport-general-pisciculture", "pisciculteurs-pisciculture", "fermes-pisciculture",
        "bassins-pisciculture", "lots-pisciculture", "sante-pisciculture", "ecloserie-pisciculture",
        "echantillonnages-pisciculture", "eau-pisciculture", "recoltes-pisciculture", "stocks-pisciculture",
        "finances-pisciculture", "ventes-pisciculture", "achats-pisciculture"}) {
    EXPECT_TRUE(rapportAutorise(std::string(souche) + ".pdf", ".pdf")) << souche;
    EXPECT_TRUE(rapportAutorise(std::string(souche) + ".csv", ".csv")) << souche;
    EXPECT_FALSE(rapportAutorise(std::string(souche) + ".csv", ".pdf")) << souche;
  }
  // Each name misses by one thing, such as case, a folder part, a doubled extension, an absent one
  // or a trailing space.
  for (std::string_view nom :
       {"lots-pisciculture.PDF", "lots.pdf", "/tmp/lots-pisciculture.pdf", "../lots-pisciculture.pdf",
        "Lots-pisciculture.pdf", "lots-pisciculture.pdf.pdf", ".pdf", "lots-pisciculture",
        "lots-pisciculture.pdf "}) {
    EXPECT_FALSE(rapportAutorise(nom, ".pdf")) << nom;
  }
}

TEST(NomsFichiers, NomsHorodates) {
  EXPECT_EQ(rapportHorodate("lots-pisciculture.pdf", ".pdf", 1741079702123456789),
            "lots-pisciculture-1741079702123456789.pdf");
  // Zero gives a single "0": the number is not padded to a fixed width.
  EXPECT_EQ(rapportHorodate("eau-pisciculture.csv", ".csv", 0), "eau-pisciculture-0.csv");
  EXPECT_EQ(pageRapport(4242, 17), "rapport-4242-17.html");
  EXPECT_EQ(documentCommercial("Bon d'achat", "ACH-0007", 4242, 17), "Bondachat-ACH-0007-4242-17.html");
}

}  // namespace
}  // namespace nivoka::noms
