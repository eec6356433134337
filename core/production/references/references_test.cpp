/*
 * Pins the reference tables down from two sides: direct calls to the lookups, including values
 * outside the tables, and the JSON answer of the command run through a real Noyau. Stored records
 * hold these texts, so a failure here after an edit to a table can mean that existing data no
 * longer matches it.
 */
#include "production/references/references.h"

#include <gtest/gtest.h>

#include "api/noyau.h"
#include "stockage/horloge.h"
#include "tests/outils/dossier_temporaire.h"

namespace nivoka {
namespace {

TEST(References, EspeceNormalisee) {
  struct Cas {
    const char* nom;
    Json valeur;
    const char* code;
  };
  // Only the exact code is kept. Wrong case, empty text, a number and null all end in "Autre"
  // without an error.
  const Cas cas[] = {
      {"code exact", "Clarias", "Clarias"},
      {"accents gardés", "Hétérotis", "Hétérotis"},
      {"espèce inconnue", "Silure", "Autre"},
      {"casse différente", "tilapia", "Autre"},
      {"texte vide", "", "Autre"},
      {"pas un texte", 3, "Autre"},
      {"absente", nullptr, "Autre"},
  };
  for (const auto& c : cas) EXPECT_EQ(normaliserEspece(c.valeur), c.code) << c.nom;
}

TEST(References, SilureTraiteCommeAutre) {
  // "silure" appears in the label of Clarias, but labels are not searched, so the value gets the
  // figures of "Autre".
  const Espece& espece = especeDe("Silure");
  EXPECT_EQ(espece.code, "Autre");
  EXPECT_EQ(espece.tMin, 24);
  EXPECT_EQ(espece.tMax, 30);
  EXPECT_EQ(espece.o2Min, 3);
  EXPECT_EQ(espece.dureeIncubationJours, 3);
  EXPECT_EQ(espece.poidsCible, 500);
  EXPECT_TRUE(espece.souches.empty());
}

TEST(References, LibellesEtIcones) {
  EXPECT_EQ(especeDe("Hétérotis").libelle, "Hétérotis (cameroun)");
  EXPECT_EQ(iconeTypeBassin("Cage flottante"), "🥅");
  // The unknown type takes the default icon, which is also the icon of "Étang en terre"; the
  // nullptr checked next tells the two apart.
  EXPECT_EQ(iconeTypeBassin("Raceway"), "🌊");
  EXPECT_EQ(typeBassinDe("Raceway"), nullptr);
  // Dereferenced directly, so the text must match the table to the character, ASCII apostrophe
  // included.
  EXPECT_EQ(typeBassinDe("Bassin d'écloserie")->densiteMax, 10);
  EXPECT_EQ(uniteParProduit("Alevins"), "unités");
  EXPECT_EQ(uniteParProduit("Caviar"), "kg");
  EXPECT_EQ(produitRecolteDe("Filets")->lieuStockage, "Chambre froide / glacière");
}

TEST(References, CommandeRepondTousLesTableaux) {
  essais::DossierTemporaire dossier;
  // The temporary folder is declared first and so outlives the Noyau that works in it. The fixed
  // instant has no bearing on constant tables.
  Noyau noyau(dossier.chemin(), std::make_shared<HorlogeFixe>(Instant{}));
  const Json reponse = Json::parse(noyau.executer("references.lire", "{}"));
  ASSERT_EQ(reponse["ok"], true);
  const Json& tables = reponse["references"];
  EXPECT_EQ(tables["especes"].size(), 8u);
  // Rows are checked by position, which also fixes the display order. Whole JSON numbers compare
  // equal to the doubles of the table.
  EXPECT_EQ(tables["especes"][0],
            Json::parse(R"({"code":"Tilapia","libelle":"Tilapia du Nil","souches":["Oreochromis niloticus",
              "Souche Akosombo","Souche GIFT","Tilapia rouge","Mâles monosexes","Souche locale"],
              "dureeIncubationJours":4,"poidsCible":350,"tMin":25,"tMax":32,"o2Min":3,"icone":"🐟"})"));
  // "Autre" has no strain and must answer an empty array, not null.
  EXPECT_EQ(tables["especes"][7]["souches"], Json::array());
  EXPECT_EQ(tables["typesBassin"][5],
            Json::parse(R"({"type":"Bassin d'écloserie","densiteMax":10,"icone":"🥚"})"));
  EXPECT_EQ(tables["iconeBassinInconnu"], "🌊");
  EXPECT_EQ(tables["stades"],
            Json::parse(R"(["Alevinage","Pré-grossissement","Grossissement","Géniteurs"])"));
  EXPECT_EQ(tables["originesLot"],
            Json::parse(R"(["Achat","Écloserie interne","Pêche naturelle","Don","Autre"])"));
  EXPECT_EQ(tables["motifsSortieGeniteur"], Json::parse(R"(["Réformé","Mort","Vendu","Perdu"])"));
  EXPECT_EQ(
      tables["produitsRecolte"][4],
      Json::parse(R"({"produit":"Alevins","unite":"unités","icone":"🐠","lieuStockage":"Bac de stockage"})"));
  EXPECT_EQ(tables["unitesRecolte"], Json::parse(R"(["kg","tonnes","unités"])"));
  EXPECT_EQ(tables["typesPeche"], Json::parse(R"(["Pêche partielle","Pêche totale","Hors lot"])"));
}

}  // namespace
}  // namespace nivoka
