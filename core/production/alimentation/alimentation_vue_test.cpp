/*
 * Checks the feeding view and its form requests by sending them by name, as a screen would, and
 * comparing the texts and numbers that come back. The tests overwrite the lists they need on top
 * of the base fixture's data. They cover the advised ration, the thirty-day window, feed counted
 * in other units than kilos, pages against totals, and keeping non-feed items out. The test day is
 * 2024-03-10, and the expected windows depend on it.
 */
#include "production/alimentation/alimentation.h"

#include "production/alimentation/essai_alimentation.h"

namespace nivoka {
namespace {

using namespace essais;

// Both texts of a card are compared exactly, unit and wording included.
Json carte(const char* valeur, const char* detail) { return {{"valeur", valeur}, {"detail", detail}}; }

class VueAlimentation : public EssaiAlimentation {
 protected:
  // L1 weighed at 40 g: 1000 fish, 40 kg of biomass, 35 kg produced since the stocking at 5 g.
  void peserL1A40g() {
    // The 35 kg are 1000 × (40 − 5) g, and the conversion index tested further down divides by
    // them.
    ecrire(kCleEchantillonnages,
           Json::array({{{"id", "E1"}, {"lotId", "L1"}, {"date", "2024-03-01"}, {"poidsMoyen", 40}}}));
  }
};

TEST_F(VueAlimentation, RationConseilleeSelonLePoidsMoyen) {
  peserL1A40g();
  const Json vue = reussir("alimentation.lire");
  ASSERT_EQ(vue["rations"].size(), 1u);  // the harvested batch gets no advice
  const Json& lot = vue["rations"][0];
  EXPECT_EQ(lot["code"], "LOT-0001");
  // 1000 fish at 40 g weigh 40 kg, and 4 % of that is 1.6 kg a day. The thousands separator is a
  // narrow no-break space, so a plain space would not match.
  EXPECT_EQ(lot["effectifPoids"], "1\u202f000 · 40 g");
  EXPECT_EQ(lot["biomasse"], "40 kg");
  EXPECT_EQ(lot["taux"], "4 %");
  EXPECT_EQ(lot["ration"], "1,6 kg / jour");
  EXPECT_EQ(lot["conseil"], " (4 % de 40 kg de biomasse, poids moyen 40 g).");
  // Nothing has been given yet, so both quantities show a dash and there is no index.
  EXPECT_EQ(lot["hierEtAujourdhui"], "—");
  EXPECT_EQ(lot["trenteJours"], "—");
  EXPECT_EQ(lot["indice"], nullptr);
  EXPECT_EQ(vue["cartes"]["rationConseillee"],
            Json::parse(R"({"valeur":"1,6 kg/j","detail":"pour les 1 lot(s) en cours"})"));
  // The ration form asks for its defaults and choices when it opens.
  const Json formulaire = reussir("alimentation.choix");
  // The quantity is the text "0", as it fills a form field, and the date is the test day.
  EXPECT_EQ(formulaire["modele"],
            Json::parse(R"({"lotId":"L1","stockId":"A1","quantite":"0","date":"2024-03-10",)"
                        R"("observations":""})"));
  // Its batches and feeds are searched a page at a time.
  EXPECT_EQ(reussir("alimentation.options")["options"],
            Json::parse(R"([{"valeur":"L1","libelle":"LOT-0001 · Tilapia nord","ration":"1,6 kg / jour",)"
                        R"("conseil":" (4 % de 40 kg de biomasse, poids moyen 40 g)."}])"));
  // `champ` switches the search to feeds; without it, as just above, batches come back.
  EXPECT_EQ(reussir("alimentation.options", {{"champ", "stockId"}, {"recherche", "granulé"}})["options"],
            Json::parse(R"([{"valeur":"A1","libelle":"STK-0001 · Granulé 2 mm · 100 kg disponibles"}])"));
  EXPECT_EQ(vue["distribuable"], true);
}

TEST_F(VueAlimentation, AutonomieSurTrenteJours) {
  // A2 sits exactly on its threshold of 40, which must count as reached.
  ecrire(kCleStocks, Json::array({articleEssai("A1", "STK-0001", "Granulé 2 mm", 25),
                                  articleEssai("A2", "STK-0002", "Son de riz", 40, {{"seuilAlerte", 40}})}));
  // The window opens on 2024-02-09, thirty days before the test day: the 25 kg of that day count,
  // the 500 kg of the day before do not.
  ecrire(kCleDistributions, Json::array({distributionEssai("ALI-0003", "2024-03-09", "A1", 35),
                                         distributionEssai("ALI-0002", "2024-02-09", "A1", 25),
                                         distributionEssai("ALI-0001", "2024-02-08", "A1", 500)}));
  const Json vue = reussir("alimentation.lire");
  const Json& granule = vue["aliments"][0];
  EXPECT_EQ(granule["quantite"], "25 kg");
  // 35 + 25 = 60 kg over 30 days is 2 kg a day, and 25 / 2 = 12.5 is cut to 12, which is under the
  // 15-day mark.
  EXPECT_EQ(granule["autonomie"], "12 jour(s)");
  EXPECT_EQ(granule["autonomieCourte"], true);
  EXPECT_EQ(granule["auSeuil"], false);
  const Json& son = vue["aliments"][1];
  EXPECT_EQ(son["autonomie"], nullptr);  // never given
  EXPECT_EQ(son["auSeuil"], true);
  EXPECT_EQ(vue["cartes"]["aliments"], Json::parse(R"({"valeur":"2","detail":"1 au seuil d’alerte"})"));
  EXPECT_EQ(vue["cartes"]["distribue"], carte("60 kg", "2 ration(s)"));
  EXPECT_EQ(vue["rations"][0]["trenteJours"], "60 kg");
  // Only the 35 kg of 2024-03-09 fall on yesterday or today.
  EXPECT_EQ(vue["rations"][0]["hierEtAujourdhui"], "35 kg");
}

TEST_F(VueAlimentation, SacsHorsDesKilosEtDeLIndice) {
  peserL1A40g();
  ecrire(kCleStocks,
         Json::array({articleEssai("B1", "STK-0001", "Granulé en sacs", 10, {{"unite", "sacs"}})}));
  ecrire(kCleDistributions, Json::array({distributionEssai("ALI-0001", "2024-03-10", "B1", 3, "sacs")}));
  Json vue = reussir("alimentation.lire");
  // 3 bags over 30 days is 0.1 a day, so 10 bags last 100 days. The days left work in the item's
  // own unit and need no kilos.
  EXPECT_EQ(vue["aliments"][0]["autonomie"], "100 jour(s)");
  EXPECT_EQ(vue["aliments"][0]["autonomieCourte"], false);
  // The ration is counted although its bags add 0 kg, and the batch row keeps its dash.
  EXPECT_EQ(vue["cartes"]["distribue"], carte("0 kg", "1 ration(s)"));
  EXPECT_EQ(vue["rations"][0]["trenteJours"], "—");
  EXPECT_EQ(vue["rations"][0]["indice"], nullptr);

  // 100 kg for 35 kg produced: 2,86, above the 2,2 mark.
  ecrire(kCleDistributions, Json::array({distributionEssai("ALI-0002", "2024-03-10", "B1", 3, "sacs"),
                                         distributionEssai("ALI-0001", "2024-03-01", "A1", 0.1, "tonnes")}));
  vue = reussir("alimentation.lire");
  EXPECT_EQ(vue["rations"][0]["indice"], Json::parse(R"({"texte":"2,86","eleve":true})"));
  // 0.1 tonne is converted to 100 kg, while the 3 bags still add nothing.
  EXPECT_EQ(vue["cartes"]["distribue"]["valeur"], "100 kg");
}

TEST_F(VueAlimentation, RationsDistribueesParPages) {
  // No batch has the id L9, which gives the dash checked below.
  ecrire(kCleDistributions, Json::array({distributionEssai("ALI-0003", "2024-03-09", "A1", 1234.5),
                                         distributionEssai("ALI-0002", "2024-03-08", "A1", 2, "kg", "L9"),
                                         distributionEssai("ALI-0001", "2024-03-07", "A1", 3)}));
  const Json vue = reussir("alimentation.lire", {{"limite", 2}});
  // The count covers the whole list although only two rows are asked for.
  EXPECT_EQ(vue["nombreDistributions"], 3);
  ASSERT_EQ(vue["distributions"].size(), 2u);
  EXPECT_EQ(
      vue["distributions"][0],
      Json::parse(R"({"id":"id-ALI-0003","code":"ALI-0003","date":"09/03/2024","lot":"Tilapia nord",)"
                  R"("aliment":"STK-0001 · Granulé 2 mm","quantite":"1\u202f234,5 kg","observations":"—"})"));
  EXPECT_EQ(vue["distributions"][1]["lot"], "—");
  // Without a limit the default page of 200 holds all three.
  EXPECT_EQ(reussir("alimentation.lire")["distributions"].size(), 3u);
}

TEST_F(VueAlimentation, AlimentsEtRationsParPagesCartesSurTout) {
  peserL1A40g();
  // L3 has no sampling and keeps its stocking weight of 5 g, while L1 was weighed at 40 g.
  ecrire(kCleLots, Json::array({lotEssai("L1", "LOT-0001", "A", {{"nom", "Tilapia nord"}}),
                                lotEssai("L3", "LOT-0003", "B", {{"nombreInitial", 2000}})}));
  // A2 holds 5 against a threshold of 10, A3 stores its quantity as the text "0", and S1 is well
  // stocked but is not feed.
  ecrire(
      kCleStocks,
      Json::array({articleEssai("A1", "STK-0001", "Granulé 2 mm", 0),
                   articleEssai("S1", "STK-0002", "Sel", 50, {{"categorie", "Santé"}}),
                   articleEssai("A2", "STK-0003", "Son de riz", 5, {{"seuilAlerte", 10}}),
                   articleEssai("A3", "STK-0004", "Tourteau", 0, {{"quantite", "0"}, {"seuilAlerte", 1}})}));
  const Json vue = reussir("alimentation.lire", {{"limiteAliments", 1}, {"limiteRations", 1}});
  ASSERT_EQ(vue["aliments"].size(), 1u);
  EXPECT_EQ(vue["aliments"][0]["article"]["id"], "A1");
  EXPECT_EQ(vue["nombreAliments"], 3);
  ASSERT_EQ(vue["rations"].size(), 1u);
  EXPECT_EQ(vue["rations"][0]["id"], "L1");
  EXPECT_EQ(vue["nombreRations"], 2);
  // The cards count every feed item and add up every running batch: 1,6 + 2000 × 5 g × 6 % = 2,2 kg.
  EXPECT_EQ(vue["cartes"]["aliments"], carte("3", "2 au seuil d’alerte"));
  EXPECT_EQ(vue["cartes"]["rationConseillee"], carte("2,2 kg/j", "pour les 2 lot(s) en cours"));
  // The only feed on this page is empty; A2, past the limit, is what makes this true.
  EXPECT_EQ(vue["distribuable"], true);
  EXPECT_EQ(reussir("alimentation.lire")["aliments"].size(), 3u);

  // The form shows the advised ration of whichever batch is chosen; only feeds in stock are offered.
  const Json lots = reussir("alimentation.options", {{"valeur", "L3"}})["options"];
  // 2000 fish at 5 g are 10 kg, and 6 % of that is 0.6 kg.
  EXPECT_EQ(lots[0]["ration"], "0,6 kg / jour");
  EXPECT_EQ(lots[0]["conseil"], " (6 % de 10 kg de biomasse, poids moyen 5 g).");
  EXPECT_EQ(reussir("alimentation.options", {{"valeur", "L1"}})["options"][0]["ration"], "1,6 kg / jour");
  // Empty feeds and the health item are not: only the bran is.
  const Json aliments = reussir("alimentation.options", {{"champ", "stockId"}});
  EXPECT_EQ(aliments["nombreTotal"], 1);
  EXPECT_EQ(aliments["options"][0]["valeur"], "A2");

  // Only feed counts for the form's button: the health item's stock does not.
  ecrire(kCleStocks, Json::array({articleEssai("A1", "STK-0001", "Granulé 2 mm", 0),
                                  articleEssai("S1", "STK-0002", "Sel", 50, {{"categorie", "Santé"}})}));
  // S1 still holds 50, so a check that forgot the category would answer true.
  EXPECT_EQ(reussir("alimentation.lire")["distribuable"], false);
}

TEST_F(VueAlimentation, PresetsDuFormulaireDeStock) {
  // One movement is on a feed item and one on the health item; the card must count the first
  // alone.
  ecrire(kCleMouvements, Json::array({{{"id", "M1"}, {"stockId", "A1"}}, {{"id", "M2"}, {"stockId", "S1"}}}));
  const Json vue = reussir("alimentation.lire");
  EXPECT_EQ(vue["stock"]["nouvelArticle"]["categorie"], "Aliment");
  EXPECT_EQ(vue["stock"]["nouvelArticle"]["emplacement"], "Magasin à aliments");
  // Here the quantity is a number, unlike the text "0" of the ration form.
  EXPECT_EQ(vue["stock"]["nouvelArticle"]["quantite"], 0);
  EXPECT_EQ(vue["cartes"]["mouvements"],
            Json::parse(R"({"valeur":"1","detail":"historique partagé avec Stocks"})"));
  EXPECT_EQ(vue["aliments"].size(), 1u);  // the health item is not feed
}

}  // namespace
}  // namespace nivoka
