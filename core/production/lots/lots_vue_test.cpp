#include "production/lots/lots_vue.h"

#include "production/essai_production.h"

namespace nivoka {
namespace {

using namespace essais;

class VueLots : public EssaiProduction {
 protected:
  void SetUp() override {
    EssaiProduction::SetUp();
    ecrire(kCleBassins, Json::array({bassinEssai("A", "BAS-0001", "Étang A"),
                                     bassinEssai("B", "BAS-0002", "Étang B", {{"fermeId", "f2"}}),
                                     bassinEssai("H", "BAS-0003", "Vieux bac", {{"statut", "Inactif"}})}));
    ecrire(kCleLots,
           Json::array({lotEssai("L1", "LOT-0001", "A", {{"souche", "Souche GIFT"}, {"responsable", "Issa"}}),
                        lotEssai("L2", "LOT-0002", "A",
                                 {{"statut", "Récolté"},
                                  {"dateFin", "2024-03-01"},
                                  {"espece", "Clarias"},
                                  {"nombreInitial", 500}}),
                        {{"id", "sans-nom"}, {"code", "LOT-0009"}}}));
    semerSuiviDeL1();
  }
};

TEST_F(VueLots, CartesLignesEtFiltres) {
  const Json vue = reussir("lots.lister", {{"statut", "Tous"}});
  EXPECT_EQ(vue["nombreTotal"], 2);
  EXPECT_EQ(vue["nombreBassins"], 3);
  const Json cartes = {{"enCours", {{"valeur", "1"}, {"detail", "2 lot(s) au total"}}},
                       {"poissons", {{"valeur", "650"}, {"detail", "effectif calculé"}}},
                       {"biomasse", {{"valeur", "78 kg"}, {"detail", "effectif × poids moyen"}}},
                       {"survie", {{"valeur", "96,7 %"}, {"detail", "50 mort(s) enregistrée(s)"}}}};
  EXPECT_EQ(vue["cartes"], cartes);

  const Json l1 = vue["lots"][0];
  EXPECT_EQ(l1["description"], "Tilapia · Souche GIFT · Grossissement");
  EXPECT_EQ(l1["bassin"], "Étang A");
  EXPECT_EQ(l1["empoissonne"], "empoissonné le 10/01/2024");
  EXPECT_EQ(l1["effectif"], "650");
  EXPECT_EQ(l1["depart"], "sur 1\u202F000 au départ");
  EXPECT_EQ(l1["survie"], "95 %");
  EXPECT_EQ(l1["morts"], "50 mort(s)");
  EXPECT_EQ(l1["poids"], "120 g");
  EXPECT_EQ(l1["objectif"], "objectif 350 g");
  EXPECT_EQ(l1["biomasse"], "78 kg");
  EXPECT_EQ(l1["densite"], "0,78 kg/m³");
  EXPECT_EQ(l1["attente"], "délai d’attente → 15/03/2024");
  EXPECT_EQ(l1["bassinChoix"],
            Json::parse(R"({"valeur":"A","libelle":"BAS-0001 · Étang A · En production"})"));
  EXPECT_EQ(l1["formulaire"]["nombreInitial"], "1000");
  const Json l2 = vue["lots"][1];
  EXPECT_EQ(l2["icone"], "🐡");
  EXPECT_EQ(l2["effectif"], "0");
  EXPECT_EQ(l2["densite"], nullptr);
  EXPECT_EQ(l2["attente"], nullptr);

  struct Cas {
    Json arguments;
    std::vector<std::string> codes;
  };
  const Cas cas[] = {{{{"statut", "En cours"}}, {"LOT-0001"}},
                     {{{"statut", "Récolté"}}, {"LOT-0002"}},
                     {{{"statut", "Perdu"}}, {}},
                     {{{"recherche", "issa"}}, {"LOT-0001"}},
                     {{{"recherche", "étang a"}}, {"LOT-0001", "LOT-0002"}},
                     {{{"recherche", "ferme de say"}}, {"LOT-0001", "LOT-0002"}},
                     {{{"recherche", "clarias"}, {"statut", "En cours"}}, {}}};
  for (const Cas& c : cas) {
    EXPECT_EQ(codes(reussir("lots.lister", c.arguments)["lots"]), c.codes) << c.arguments.dump();
  }
}

TEST_F(VueLots, ModeleDuFormulaire) {
  // A is in production and H out of service: the first available pond is B, on farm f2.
  Json modele = reussir("lots.lister")["modele"];
  EXPECT_EQ(modele["bassinId"], "B");
  EXPECT_EQ(modele["fermeId"], "f2");
  EXPECT_EQ(modele["dateEmpoissonnement"], "2024-03-10");
  EXPECT_EQ(modele["poidsCible"], "350");
  const Json choix = reussir("lots.lister")["choix"]["bassinId"];
  EXPECT_EQ(choix.size(), 3u);  // "Sélectionner un bassin", then the active ponds
  EXPECT_EQ(choix[2],
            Json::parse(R"({"valeur":"B","libelle":"BAS-0002 · Étang B · Disponible","fermeId":"f2"})"));

  ecrire(kCleBassins, Json::array({bassinEssai("A", "BAS-0001", "Étang A", {{"fermeId", ""}})}));
  modele = reussir("lots.lister")["modele"];
  EXPECT_EQ(modele["bassinId"], "");
  EXPECT_EQ(modele["fermeId"], "f1");  // no pond available: the first farm
}

}  // namespace
}  // namespace nivoka
