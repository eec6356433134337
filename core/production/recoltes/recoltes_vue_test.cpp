/*
 * Checks the harvest screen's commands against four small harvests, each chosen for a different
 * gap or link in the data. The fixture writes the treatment, the harvests and one stock entry
 * before each test; the tests then call the commands by name and compare the texts sent to the
 * screen. Expected figures are worked out by hand from those records, so changing one harvest
 * shifts the totals, the searches and the pages together.
 */
#include "production/recoltes/recoltes_vue.h"

#include "production/recoltes/essai_recoltes.h"

namespace nivoka {
namespace {

using namespace essais;

class VueRecoltes : public EssaiRecoltes {
 protected:
  void SetUp() override {
    EssaiRecoltes::SetUp();
    // The treatment of 5 March withholds batch L1 until 15 March: R3, fished on the 6th, falls
    // inside that period and R2, of 20 February, before it.
    ecrire(kCleSante, Json::array({traitement("S1", "2024-03-05")}));
    // R4 is fry outside any batch. R2 and R1 have no typePeche, so their kind has to be deduced:
    // R2 names a batch, R1 does not. R1 also lacks a farmer and names a farm that does not exist.
    ecrire(kCleRecoltes, Json::parse(R"([
      {"id":"R4","code":"REC-0004","pisciculteurId":"p2","fermeId":"f2","typePeche":"Hors lot","lotId":"",
       "nombrePoissons":0,"produit":"Alevins","dateProduction":"2024-03-09","quantite":1500,"unite":"unités",
       "prixUnitaire":0,"observations":""},
      {"id":"R3","code":"REC-0003","pisciculteurId":"p1","fermeId":"f1","typePeche":"Pêche partielle",
       "lotId":"L1","nombrePoissons":100,"produit":"Poisson fumé","dateProduction":"2024-03-06","quantite":25,
       "unite":"kg","prixUnitaire":2500,"observations":""},
      {"id":"R2","code":"REC-0002","pisciculteurId":"p1","fermeId":"f1","lotId":"L1","nombrePoissons":50,
       "produit":"Poisson frais","dateProduction":"2024-02-20","quantite":1.5,"unite":"tonnes",
       "prixUnitaire":1000},
      {"id":"R1","code":"REC-0001","fermeId":"disparue","produit":"Filets","quantite":10,"unite":"kg",
       "prixUnitaire":3000,"dateProduction":"2024-02-01","observations":"Tri par taille"}])"));
    // Only R2 has been entered in stock.
    ecrire(kCleEntrees, Json::array({{{"productionId", "R2"}, {"stockCode", "STK-0007"}}}));
  }
};

TEST_F(VueRecoltes, CartesEtLignes) {
  const Json vue = reussir("production.lister");
  EXPECT_EQ(vue["nombreTotal"], 4);
  // Weight: 25 + 1.5 × 1000 + 10 = 1535 kg, the 1500 fry left out. Fish: 100 + 50 = 150. Value: 25
  // × 2500 + 1.5 × 1000 + 10 × 3000 = 94 000, R4 having no price. Thousands are separated by
  // U+202F, a narrow no-break space, which a plain space would not match.
  const Json cartes = {
      {"recoltes", {{"valeur", "4"}, {"detail", "0 pêche(s) totale(s)"}}},
      {"poisson", {{"valeur", "1\u202F535 kg"}, {"detail", "150 poisson(s) sorti(s) des lots"}}},
      {"produits", {{"valeur", "4"}, {"detail", "1\u202F500 unités · 35 kg · 1,5 tonnes"}}},
      {"valeur", {{"valeur", "94\u202F000 FCFA"}, {"detail", "quantité × prix unitaire"}}}};
  EXPECT_EQ(vue["cartes"], cartes);
  EXPECT_EQ(codes(vue["recoltes"]),
            (std::vector<std::string>{"REC-0004", "REC-0003", "REC-0002", "REC-0001"}));

  const Json r4 = vue["recoltes"][0];
  EXPECT_EQ(r4["icone"], "🐠");
  EXPECT_EQ(r4["detail"], "Sans observation");
  EXPECT_EQ(r4["pisciculteur"], "Ali Issa");
  EXPECT_EQ(r4["ferme"], "Ferme de Gaya");
  EXPECT_EQ(r4["lot"], nullptr);
  EXPECT_EQ(r4["quantite"], "1\u202F500 unités");
  // No mean weight: the unit is not kg and the count is 0.
  EXPECT_EQ(r4["parPoisson"], nullptr);
  EXPECT_EQ(r4["prix"], "—");
  EXPECT_EQ(r4["attente"], nullptr);
  EXPECT_EQ(r4["entree"], nullptr);

  const Json r3 = vue["recoltes"][1];
  EXPECT_EQ(r3["detail"], "Pêche partielle · 100 poissons");
  EXPECT_EQ(r3["pisciculteur"], "Aïcha Moussa");
  EXPECT_EQ(r3["lot"], "LOT-0001 · Lot LOT-0001");
  EXPECT_EQ(r3["date"], "06/03/2024");
  EXPECT_EQ(r3["quantite"], "25 kg");
  // 25 kg × 1000 / 100 fish.
  EXPECT_EQ(r3["parPoisson"], "250 g/poisson");
  EXPECT_EQ(r3["prix"], "2\u202F500 FCFA");
  EXPECT_EQ(r3["attente"], "Délai d'attente jusqu'au 15/03/2024");
  EXPECT_EQ(r3["question"],
            "Entrer 25 kg de REC-0003 dans un nouvel article de stock ? Cette opération est irréversible.");
  // 850 fish × 5 g = 4250 g, shown as 4 kg.
  EXPECT_EQ(r3["lotChoix"]["resume"], "Lot LOT-0001 : 850 poissons de 5 g en moyenne, soit environ 4 kg.");

  const Json r2 = vue["recoltes"][2];
  // The record has no kind; its batch makes it a partial harvest.
  EXPECT_EQ(r2["detail"], "Pêche partielle · 50 poissons");
  EXPECT_EQ(r2["entree"], "✓ STK-0007");
  EXPECT_EQ(r2["formulaire"]["typePeche"], "Pêche partielle");
  EXPECT_EQ(r2["formulaire"]["quantite"], "1,5");
  // A field absent from the record reaches the form as an empty text.
  EXPECT_EQ(r2["formulaire"]["observations"], "");

  const Json r1 = vue["recoltes"][3];
  EXPECT_EQ(r1["detail"], "Tri par taille");
  EXPECT_EQ(r1["pisciculteur"], "Non rattaché");
  // An id that matches no farm reads the same as no farm at all.
  EXPECT_EQ(r1["ferme"], "Non rattaché");
  // In kg but without a count, so there is nothing to divide by.
  EXPECT_EQ(r1["parPoisson"], nullptr);
  EXPECT_EQ(r1["formulaire"]["typePeche"], "Hors lot");
  EXPECT_EQ(r1["formulaire"]["nombrePoissons"], "0");
  // The row says "Non rattaché" while the form proposes p1 for the missing farmer.
  EXPECT_EQ(r1["formulaire"]["pisciculteurId"], "p1");
}

TEST_F(VueRecoltes, RechercheSurLesTextesLies) {
  const auto trouves = [&](const char* recherche) {
    return codes(reussir("production.lister", {{"recherche", recherche}})["recoltes"]);
  };
  // Found through the farm's name, which is not in the harvest record.
  EXPECT_EQ(trouves("gaya"), std::vector<std::string>{"REC-0004"});
  // Capitals and accents typed by the user still match the farmer's first name.
  EXPECT_EQ(trouves("AÏCHA"), (std::vector<std::string>{"REC-0003", "REC-0002"}));
  // The batch's name, fetched by the subquery of the list.
  EXPECT_EQ(trouves("lot lot-0001"), (std::vector<std::string>{"REC-0003", "REC-0002"}));
  // Matches the year-month form in which dates are stored, not the 20/02/2024 form shown on
  // screen.
  EXPECT_EQ(trouves("2024-02"), (std::vector<std::string>{"REC-0002", "REC-0001"}));
  EXPECT_EQ(trouves("tonnes"), std::vector<std::string>{"REC-0002"});
  EXPECT_EQ(trouves("rien de tel"), std::vector<std::string>{});
  // A search that keeps no row leaves the cards on all four harvests.
  EXPECT_EQ(reussir("production.lister", {{"recherche", "rien"}})["cartes"]["recoltes"]["valeur"], "4");
}

TEST_F(VueRecoltes, UnePageALaFoisLesCartesSurTout) {
  const Json page = reussir("production.lister", {{"limite", "2"}});
  EXPECT_EQ(codes(page["recoltes"]), (std::vector<std::string>{"REC-0004", "REC-0003"}));
  // The count of matches, not the 2 rows of the page.
  EXPECT_EQ(page["nombreLignes"], 4);
  EXPECT_EQ(page["nombreTotal"], 4);
  EXPECT_EQ(page["cartes"], reussir("production.lister")["cartes"]);
  const Json cherchee = reussir("production.lister", {{"recherche", "aïcha"}, {"limite", "1"}});
  EXPECT_EQ(codes(cherchee["recoltes"]), std::vector<std::string>{"REC-0003"});
  // Two harvests match and one is sent: the limit applies after the search.
  EXPECT_EQ(cherchee["nombreLignes"], 2);
}

TEST_F(VueRecoltes, ChoixEtModele) {
  const Json vue = reussir("production.lister");
  // The form asks for its choices and values when it opens.
  const Json formulaire = reussir("production.choix");
  // Numbers are texts here because they fill input fields.
  EXPECT_EQ(formulaire["modele"],
            Json::parse(R"({"pisciculteurId":"p1","fermeId":"f1","typePeche":"Pêche partielle",
    "lotId":"","nombrePoissons":"0","produit":"Poisson frais","dateProduction":"2024-03-10","quantite":"0",
    "unite":"kg","prixUnitaire":"0","observations":""})"));
  const Json choix = formulaire["choix"];
  EXPECT_EQ(choix["pisciculteurId"][1],
            Json::parse(R"({"valeur":"p1","libelle":"PIS-0001 · Aïcha Moussa"})"));
  // Farms (the farmer's) and running batches (the farm's) are searched a page at a time.
  EXPECT_FALSE(choix.contains("fermeId") || choix.contains("lotId"));
  const Json fermes = reussir("production.options", {{"champ", "fermeId"}, {"pisciculteurId", "p2"}});
  EXPECT_EQ(fermes["nombreTotal"], 1);
  EXPECT_EQ(fermes["options"][0]["pisciculteurId"], "p2");
  // Without champ the command answers with batches.
  const Json lots = reussir("production.options")["options"];
  ASSERT_EQ(lots.size(), 1u);
  EXPECT_EQ(lots[0]["libelle"], "LOT-0001 · Lot LOT-0001 (850 poissons)");
  EXPECT_EQ(lots[0]["restants"], "850 poisson(s) · le lot sera clôturé");
  EXPECT_EQ(reussir("production.options", {{"fermeId", "f1"}})["nombreTotal"], 1);
  // The farm filter leaves nothing for f2, as L1 belongs to f1.
  EXPECT_EQ(reussir("production.options", {{"fermeId", "f2"}})["nombreTotal"], 0);
  // Position 4 follows the order of produitsRecolte; reordering that table breaks this line.
  EXPECT_EQ(choix["produit"][4], Json::parse(R"({"valeur":"Alevins","libelle":"Alevins","unite":"unités"})"));
  EXPECT_EQ(vue["aucunRegistre"], false);
}

TEST_F(VueRecoltes, ApercuDuDelaiDAttente) {
  // L1 is sent in each call, even for "Hors lot", as a form that kept its earlier choice would do.
  const auto attente = [&](const char* type, const char* produit, const char* date) {
    return reussir(
        "production.apercu",
        {{"typePeche", type}, {"lotId", "L1"}, {"produit", produit}, {"dateProduction", date}})["attente"];
  };
  EXPECT_EQ(
      attente("Pêche totale", "Poisson frais", "2024-03-10"),
      "Délai d’attente sanitaire en cours jusqu’au 15/03/2024 : ce poisson devra être écarté de la vente.");
  // The day before the treatment, so no period has begun.
  EXPECT_EQ(attente("Pêche partielle", "Poisson frais", "2024-03-04"), "");
  // Inside the period, but this product gets no warning.
  EXPECT_EQ(attente("Pêche partielle", "Géniteurs", "2024-03-10"), "");
  // Same product and date as the first case; only the kind differs, and it makes the batch
  // ignored.
  EXPECT_EQ(attente("Hors lot", "Poisson frais", "2024-03-10"), "");
}

}  // namespace
}  // namespace nivoka
