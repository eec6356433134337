/*
 * Checks the batch screen's answers by running the real commands on a small seeded store and
 * comparing the displayed text. The fixture writes ponds, batches and the follow-up of L1, and
 * tests that need other data overwrite whole lists before asking again. Together they cover the
 * figures, the filters and paging, the form's defaults, and whether derived totals keep up with
 * lists rewritten outside a command.
 */
#include "production/lots/lots_vue.h"

#include "production/essai_production.h"
#include "tests/outils/transaction_essai.h"

namespace nivoka {
namespace {

using namespace essais;

// Two usable batches share pond A, one running and one harvested, so occupation and filters can be
// told apart. Pond B is free and on the other farm, and H is inactive.
class VueLots : public EssaiProduction {
 protected:
  void SetUp() override {
    EssaiProduction::SetUp();
    ecrire(kCleBassins, Json::array({bassinEssai("A", "BAS-0001", "Étang A"),
                                     bassinEssai("B", "BAS-0002", "Étang B", {{"fermeId", "f2"}}),
                                     bassinEssai("H", "BAS-0003", "Vieux bac", {{"statut", "Inactif"}})}));
    // The last record has no name: it must be left out of the rows, the counts and the totals.
    ecrire(kCleLots,
           Json::array({lotEssai("L1", "LOT-0001", "A", {{"souche", "Souche GIFT"}, {"responsable", "Issa"}}),
                        lotEssai("L2", "LOT-0002", "A",
                                 {{"statut", "Récolté"},
                                  {"dateFin", "2024-03-01"},
                                  {"espece", "Clarias"},
                                  {"nombreInitial", 500}}),
                        {{"id", "sans-nom"}, {"code", "LOT-0009"}}}));
    // The deaths, mean weight and withdrawal period expected of L1 come from this follow-up.
    semerSuiviDeL1();
  }
};

TEST_F(VueLots, CartesLignesEtFiltres) {
  const Json vue = reussir("lots.lister", {{"statut", "Tous"}});
  // Three records are stored, but the one without a name does not count.
  EXPECT_EQ(vue["nombreTotal"], 2);
  // The inactive pond is counted here, although it is not offered for stocking.
  EXPECT_EQ(vue["nombreBassins"], 3);
  // Survival covers both batches: 1000 + 500 stocked and 50 dead leave 1450 / 1500, or 96,7 %. The
  // biomass is that of the running batch alone: 650 fish × 120 g = 78 kg.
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
  // The thousands separator is a narrow no-break space (U+202F), so a plain space here would fail.
  EXPECT_EQ(l1["depart"], "sur 1\u202F000 au départ");
  // Only deaths lower survival: (1000 - 50) / 1000 is 95 %, even though 650 fish remain. The other
  // 300 left the batch without dying.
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
  // A harvested batch keeps its row but has no live stock, so its density is null rather than a
  // zero figure.
  const Json l2 = vue["lots"][1];
  EXPECT_EQ(l2["icone"], "🐡");
  EXPECT_EQ(l2["effectif"], "0");
  EXPECT_EQ(l2["densite"], nullptr);
  EXPECT_EQ(l2["attente"], nullptr);

  struct Cas {
    Json arguments;
    std::vector<std::string> codes;
  };
  // The searches reach a different source each time: the person in charge, the pond's name, the
  // farm's name and the species. The last case combines both filters: the only Clarias batch is
  // harvested, so "En cours" leaves nothing.
  const Cas cas[] = {{{{"statut", "En cours"}}, {"LOT-0001"}},
                     {{{"statut", "Récolté"}}, {"LOT-0002"}},
                     {{{"statut", "Perdu"}}, {}},
                     {{{"recherche", "issa"}}, {"LOT-0001"}},
                     {{{"recherche", "étang a"}}, {"LOT-0001", "LOT-0002"}},
                     {{{"recherche", "ferme de say"}}, {"LOT-0001", "LOT-0002"}},
                     {{{"recherche", "clarias"}, {"statut", "En cours"}}, {}}};
  // The arguments are printed on failure to identify the case.
  for (const Cas& c : cas) {
    EXPECT_EQ(codes(reussir("lots.lister", c.arguments)["lots"]), c.codes) << c.arguments.dump();
  }
}

// The count of batches and of fish stocked follow every rewrite of the list, not only the commands.
TEST_F(VueLots, TotauxSuiventLaListe) {
  // The second batch stores its number as the text "500", which must be summed like a number: 2000
  // + 500.
  ecrire(kCleLots,
         Json::array({lotEssai("L1", "LOT-0001", "A", {{"nombreInitial", 2000}}),
                      lotEssai("L3", "LOT-0003", "B", {{"statut", "Récolté"}, {"nombreInitial", "500"}})}));
  Json cartes = reussir("lots.lister")["cartes"];
  EXPECT_EQ(cartes["enCours"]["detail"], "2 lot(s) au total");
  EXPECT_EQ(cartes["survie"]["valeur"], "98 %");  // 50 deaths of 2 500 fish
  // Removing L3 takes its 500 fish out of the total, while L1 keeps its id and so its 50 deaths:
  // 1950 / 2000 is 97,5 %.
  ecrire(kCleLots, Json::array({lotEssai("L1", "LOT-0001", "A", {{"nombreInitial", 2000}})}));
  cartes = reussir("lots.lister")["cartes"];
  EXPECT_EQ(cartes["enCours"]["detail"], "1 lot(s) au total");
  EXPECT_EQ(cartes["survie"]["valeur"], "97,5 %");
}

TEST_F(VueLots, ModeleDuFormulaire) {
  // A is in production and H out of service: the first available pond is B, on farm f2. The form asks
  // for its defaults and choices when it opens.
  Json modele = reussir("lots.choix")["modele"];
  EXPECT_EQ(modele["bassinId"], "B");
  EXPECT_EQ(modele["fermeId"], "f2");
  EXPECT_EQ(modele["dateEmpoissonnement"], "2024-03-10");
  EXPECT_EQ(modele["poidsCible"], "350");
  // The ponds and farms are searched a page at a time: every active pond with its state and farm.
  const Json choix = reussir("lots.options")["options"];
  // A is offered although it is in production; only the inactive H is missing.
  EXPECT_EQ(choix.size(), 2u);
  EXPECT_EQ(choix[1],
            Json::parse(R"({"valeur":"B","libelle":"BAS-0002 · Étang B · Disponible","fermeId":"f2"})"));
  EXPECT_FALSE(reussir("lots.choix")["choix"].contains("bassinId"));

  // The remaining pond still holds the running L1, so it cannot be the default.
  ecrire(kCleBassins, Json::array({bassinEssai("A", "BAS-0001", "Étang A", {{"fermeId", ""}})}));
  modele = reussir("lots.choix")["modele"];
  EXPECT_EQ(modele["bassinId"], "");
  EXPECT_EQ(modele["fermeId"], "f1");  // no pond available: the first farm
}

TEST_F(VueLots, UnePageALaFoisAvecLeVraiNombreDeLignes) {
  const Json premiere = reussir("lots.lister", {{"statut", "Tous"}, {"limite", 1}});
  EXPECT_EQ(codes(premiere["lots"]), std::vector<std::string>{"LOT-0001"});
  EXPECT_EQ(premiere["nombreLignes"], 2);
  // The cards count every batch, not the page.
  EXPECT_EQ(premiere["cartes"]["survie"]["detail"], "50 mort(s) enregistrée(s)");
  // The query is matched without its outer spaces or its case. The match is second in the list,
  // which shows that the limit applies to matching rows and not to list positions.
  const Json filtree =
      reussir("lots.lister", {{"statut", "Tous"}, {"recherche", "  CLARIAS "}, {"limite", 1}});
  EXPECT_EQ(codes(filtree["lots"]), std::vector<std::string>{"LOT-0002"});
  EXPECT_EQ(filtree["nombreLignes"], 1);
  // The pond's and the farm's names are searched too.
  EXPECT_EQ(reussir("lots.lister", {{"statut", "Tous"}, {"recherche", "étang a"}})["nombreLignes"], 2);
  EXPECT_EQ(reussir("lots.lister", {{"statut", "Tous"}, {"recherche", "ferme de say"}})["nombreLignes"], 2);
}

// Texts changed by another program (an older version, a restored backup) between two commands give the
// figures a fresh data folder holding the same texts gives.
TEST_F(VueLots, TexteChangeHorsDUneCommandeDonneLesChiffresRecalcules) {
  // This first reading lets the store derive its figures from the old texts, so the later one has
  // to notice the change.
  reussir("lots.lister", {{"statut", "Tous"}});
  Json sante = liste(kCleSante);
  // 150 more deaths bring the 650 fish to 500, and 30 days from 8 March end on 7 April, later than
  // the earlier withdrawal.
  sante.push_back({{"id", "S9"},
                   {"statut", "Réalisé"},
                   {"cible", "Lot"},
                   {"lotId", "L1"},
                   {"date", "2024-03-08"},
                   {"nbMorts", 150},
                   {"delaiAttenteJours", 30}});
  ecrire(kCleSante, sante);
  Json echantillonnages = liste(kCleEchantillonnages);
  echantillonnages.erase(0);
  ecrire(kCleEchantillonnages, echantillonnages);
  const Json apres = reussir("lots.lister", {{"statut", "Tous"}});
  EXPECT_EQ(apres["lots"][0]["effectif"], "500");
  EXPECT_EQ(apres["lots"][0]["attente"], "délai d’attente → 07/04/2024");

  essais::DossierTemporaire autre;
  {
    // The inner scope closes this store before the new Noyau opens the same folder.
    Magasin copie(autre.chemin() / "nivoka-pisciculture.sqlite");
    for (const char* cle :
         {"nivoka-pisci-fermes-v1", "nivoka-pisci-bassins-v1", "nivoka-pisci-lots-v1",
          "nivoka-pisci-sante-v1", "nivoka-pisci-echantillonnages-v1", "nivoka-pisci-distributions-v1",
          "nivoka-pisci-production-v1", "nivoka-pisci-ventes-v1"}) {
      // A key that was never written stays absent in the copy too, instead of becoming an empty
      // text.
      auto stocke = texte(cle);
      if (stocke) {
        ASSERT_TRUE(essais::dansUneTransaction(copie, [&] { return copie.ecrire(cle, *stocke); }));
      }
    }
  }
  // Sharing the clock gives both sides the same day, on which pond states and withdrawal periods
  // depend.
  Noyau neuf(autre.chemin(), horloge_);
  // Compares the whole answer, so a stale figure in any row or card fails the test.
  EXPECT_EQ(lireJson(neuf.executer("lots.lister", R"({"statut":"Tous"})")), apres);
}

}  // namespace
}  // namespace nivoka
