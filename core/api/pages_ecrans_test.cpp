// Lists that grow with the years answer a page of rows with the count of every row the filters keep,
// while their cards still cover every record.

#include <gtest/gtest.h>

#include "production/essai_production.h"

namespace nivoka {
namespace {

using namespace essais;

class PagesEcrans : public EssaiProduction {
 protected:
  void SetUp() override {
    EssaiProduction::SetUp();
    ecrire("nivoka-pisci-pisciculteurs-v1",
           Json::array({{{"id", "p1"}, {"code", "PSC-0001"}, {"prenom", "Awa"}, {"nom", "Diallo"}},
                        {{"id", "p2"}, {"code", "PSC-0002"}, {"prenom", "Ali"}, {"nom", "Sow"}}}));
    ecrire("nivoka-pisci-bassins-v1",
           Json::array({bassinEssai("A", "BAS-0001", "Étang A"), bassinEssai("B", "BAS-0002", "Étang B")}));
    ecrire("nivoka-pisci-lots-v1",
           Json::array({lotEssai("L1", "LOT-0001", "A"), lotEssai("L2", "LOT-0002", "B")}));
  }
};

TEST_F(PagesEcrans, UnePageEtLeNombreDeLignesRetenues) {
  struct Cas {
    const char* commande;
    const char* lignes;
    const char* carte;  // a card counting every record, with its expected value
    const char* valeur;
  };
  const Cas cas[] = {{"pisciculteurs.lister", "pisciculteurs", "", ""},
                     {"fermes.lister", "fermes", "", ""},
                     {"bassins.lister", "bassins", "bassins", "2"},
                     {"eau.lister", "lignes", "", ""},
                     {"echantillonnages.lister", "lignes", "aEchantillonner", "2"}};
  for (const Cas& c : cas) {
    const Json page = reussir(c.commande, {{"limite", 1}});
    EXPECT_EQ(page[c.lignes].size(), 1u) << c.commande;
    EXPECT_EQ(page["nombreLignes"], 2) << c.commande;
    if (*c.carte) {
      EXPECT_EQ(page["cartes"][c.carte]["valeur"], c.valeur) << c.commande;
    }
    EXPECT_EQ(reussir(c.commande)[c.lignes].size(), 2u) << c.commande;
  }
  // The search narrows the count as it narrows the rows.
  EXPECT_EQ(reussir("bassins.lister", {{"recherche", " ÉTANG b "}, {"limite", 1}})["nombreLignes"], 1);
  EXPECT_EQ(reussir("fermes.lister", {{"recherche", "gaya"}})["nombreLignes"], 1);
}

}  // namespace
}  // namespace nivoka
