/*
 * Checks the lookup against the real embedded table: two known files must decompress to
 * recognisable content, and near-miss paths must give nothing.
 */
#include "fichiers_embarques.h"

#include <gtest/gtest.h>

namespace nivoka {
namespace {

TEST(FichiersEmbarques, PageServieEtCheminsInconnusRefuses) {
  const auto page = fichierEmbarque("/index.html");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->typeMime, "text/html; charset=utf-8");
  EXPECT_NE(page->contenu.find("<html lang=\"fr\""), std::string::npos);
  EXPECT_NE(page->contenu.find("NIVOKA Pisciculture Pro"), std::string::npos);
  const auto logo = fichierEmbarque("/logo-nivoka.png");
  ASSERT_TRUE(logo);
  // A PNG starts with the non-text byte 0x89, so the three letters are read from index 1.
  EXPECT_EQ(logo->contenu.substr(1, 3), "PNG");
  for (const char* chemin : {"/", "", "index.html", "/../CMakeLists.txt", "/assets/", "/inconnu.js"}) {
    EXPECT_FALSE(fichierEmbarque(chemin)) << chemin;
  }
}

}  // namespace
}  // namespace nivoka
