/*
 * Checks the "previsions.lire" answer from stored records to displayed strings, then the
 * day-by-day growth loop on its own. The Previsions tests write a few raw records, call the
 * command and compare the simulation rows, the alerts and the refusal messages. The
 * ProjectionsLots fixture stores one batch with a known growth rate and one without a target, so
 * that dates and feed orders can be worked out by hand. Expected values are formatted text, so a
 * change of number or date format also breaks these tests.
 */
#include "pilotage/previsions/projections.h"
#include "production/essai_production.h"

namespace nivoka {
namespace {

using namespace essais;

Json recolte(const char* id, const char* produit, Json quantite, const char* unite) {
  return {{"id", id}, {"produit", produit}, {"quantite", quantite}, {"unite", unite}};
}

// The three scenario values of a row, as shown.
std::vector<std::string> scenarios(const Json& ligne) {
  return {ligne["reference"], ligne["pessimiste"]["valeur"], ligne["central"]["valeur"],
          ligne["optimiste"]["valeur"]};
}

class Previsions : public EssaiProduction {};

TEST_F(Previsions, RecoltesRegroupeesParProduitEtUnite) {
  // R1 and R2 differ in case and a trailing blank and must merge into 150 kg, while R3 stays apart
  // because its unit is tonnes. The two Silure harvests, 9 "Kg" and -3 "kg", are expected to give
  // no row.
  ecrire(kCleRecoltes,
         Json::array({recolte("R1", "Tilapia frais", 100, "kg"), recolte("R2", "tilapia frais ", 50, "kg"),
                      recolte("R3", "Tilapia frais", "1,5", "tonnes"), recolte("R4", "Silure", 9, "Kg"),
                      recolte("R5", "Silure", -3, "kg"), recolte("R6", " ", "1 000", "unités")}));
  const Json vue = reussir("previsions.lire");
  const Json& lignes = vue["simulations"]["recoltes"];
  ASSERT_EQ(lignes.size(), 3u) << lignes.dump();
  EXPECT_EQ(lignes[0]["nom"], "Non renseigné");
  // No percentages are passed, so both take their default of 20: 1000 × 0.8 = 800 and 1000 × 1.2 =
  // 1200. The thousands separator is a narrow no-break space, not an ordinary one.
  EXPECT_EQ(scenarios(lignes[0]),
            (std::vector<std::string>{"1\u202F000", "800", "1\u202F000", "1\u202F200"}));
  EXPECT_EQ(lignes[1]["nom"], "Tilapia frais");
  EXPECT_EQ(lignes[1]["unite"], "kg");
  EXPECT_EQ(scenarios(lignes[1]), (std::vector<std::string>{"150", "120", "150", "180"}));
  EXPECT_EQ(lignes[2]["unite"], "tonnes");
  // The card counts all six stored harvests, including those that give no simulation row.
  EXPECT_EQ(vue["cartes"][0], Json::parse(R"({"libelle":"Récoltes enregistrés","valeur":"6","detail":""})"));
  // At an 80 % drop the factor is 0.2.
  EXPECT_EQ(reussir("previsions.lire",
                    {{"baisse", 80}, {"hausse", 0}})["simulations"]["recoltes"][1]["pessimiste"]["valeur"],
            "30");
}

TEST_F(Previsions, StocksAuSeuilEtTransformation) {
  ecrire(
      kCleStocks,
      Json::array(
          {{{"id", "A"}, {"produit", "Granulé"}, {"quantite", 40}, {"unite", "kg"}, {"seuilAlerte", 35}}}));
  // T1 and T2 must fall in one group although one names produitFini and the other matiere, in
  // different case. T3 has no input to divide by and must give no row.
  ecrire(kCleTransformation, Json::array({{{"id", "T1"},
                                           {"produitFini", "Tilapia fumé"},
                                           {"quantiteEntree", 60},
                                           {"quantiteSortie", "20"},
                                           {"unite", "kg"}},
                                          {{"id", "T2"},
                                           {"matiere", "tilapia fumé"},
                                           {"quantiteEntree", "40"},
                                           {"quantiteSortie", 15},
                                           {"unite", "kg"}},
                                          {{"id", "T3"},
                                           {"produitFini", "Filet"},
                                           {"quantiteEntree", 0},
                                           {"quantiteSortie", 1},
                                           {"unite", "kg"}}}));
  Json vue = reussir("previsions.lire", {{"baisse", 20}, {"hausse", 20}});
  const Json& stock = vue["simulations"]["stocks"][0];
  EXPECT_EQ(stock["detail"], "Seuil : 35 kg");
  // 40 kg less 20 % is 32 kg, under the threshold of 35; the central value of 40 stays above it.
  EXPECT_EQ(stock["pessimiste"], Json::parse(R"({"valeur":"32","alerte":true})"));
  EXPECT_EQ(stock["central"]["alerte"], false);
  EXPECT_EQ(stock["optimiste"]["alerte"], false);
  const Json& transformation = vue["simulations"]["transformation"];
  ASSERT_EQ(transformation.size(), 1u);
  EXPECT_EQ(transformation[0]["detail"], "Entrée : 100 kg");
  // The yield comes from the summed quantities, (20 + 15) / (60 + 40) = 35 %, not from the mean of
  // the two yields. The scenarios then scale that percentage: 35 × 0.8 = 28 and 35 × 1.2 = 42.
  EXPECT_EQ(scenarios(transformation[0]), (std::vector<std::string>{"35 %", "28", "35", "42"}));
  // With no drop the pessimistic stock is the full 40 kg, so the alert must go out.
  vue = reussir("previsions.lire", {{"baisse", 0}, {"hausse", 20}});
  EXPECT_EQ(vue["simulations"]["stocks"][0]["pessimiste"]["alerte"], false);
  // One case for each way to be refused: above the maximum, off the 5 % step, not a number, and
  // negative. All four must give the same message.
  for (const Json& hypotheses :
       {Json{{"baisse", 85}}, Json{{"hausse", 7}}, Json{{"baisse", "vingt"}}, Json{{"hausse", -5}}}) {
    EXPECT_EQ(erreur(appeler("previsions.lire", hypotheses)),
              "Hypothèses invalides : une baisse de 0 à 80 % et une hausse de 0 à 100 %, par pas de 5 %.");
  }
}

TEST_F(Previsions, SourceIllisibleNommee) {
  ecrireIllisible(kCleStocks, Illisible::Ligne);
  ecrireIllisible(kCleRecoltes, Illisible::Texte);
  const Json vue = reussir("previsions.lire");
  // The names follow the order of the sources in the command, not the order in which this test
  // spoils them.
  EXPECT_EQ(vue["illisibles"], "Données illisibles pour : production, stocks. Ces sources sont ignorées.");
  EXPECT_EQ(vue["simulations"]["stocks"], Json::array());
}

// L1: 1000 Tilapia at 100 g today, 2 g a day since the previous weighing; its feed from item A (10 kg).
class ProjectionsLots : public EssaiProduction {
 protected:
  void SetUp() override {
    EssaiProduction::SetUp();
    ecrire(kCleBassins, Json::array({bassinEssai("B1", "BAS-0001", "Étang 1")}));
    // L2 has no target weight, which gives the tests a batch that cannot be projected.
    ecrire(kCleLots, Json::array({lotEssai("L1", "LOT-0001", "B1"),
                                  lotEssai("L2", "LOT-0002", "B1", {{"poidsCible", 0}})}));
    // The later weighing is stored first, so the growth of (100 - 90) / 5 days = 2 g a day depends
    // on dates and not on list order.
    ecrire(kCleEchantillonnages,
           Json::array({{{"id", "E2"}, {"lotId", "L1"}, {"date", "2024-03-10"}, {"poidsMoyen", 100}},
                        {{"id", "E1"}, {"lotId", "L1"}, {"date", "2024-03-05"}, {"poidsMoyen", 90}}}));
    ecrire(kCleDistributions,
           Json::array(
               {{{"id", "D1"}, {"lotId", "L1"}, {"stockId", "A"}, {"date", "2024-03-09"}, {"quantite", 3}}}));
    ecrire(kCleStocks, Json::array({{{"id", "A"},
                                     {"produit", "Granulé 3 mm"},
                                     {"quantite", 10},
                                     {"unite", "kg"},
                                     {"categorie", "Aliment"}}}));
  }
  Json projection() { return reussir("previsions.lire")["projections"]; }
};

TEST_F(ProjectionsLots, DateDeRecolteEtCommandeDAliment) {
  const Json p = projection();
  ASSERT_EQ(p["nombreLignes"], 2);
  const Json& l1 = p["lots"][0];
  EXPECT_EQ(l1["lot"], "LOT-0001 · Lot LOT-0001");
  EXPECT_EQ(l1["croissance"], "2 g/j");
  // Going from 100 g to 350 g at 2 g a day takes 125 days, counted from the weighing of 10 March,
  // which is also today.
  EXPECT_EQ(l1["date"], "13/07/2024");
  EXPECT_EQ(l1["detail"], "dans 125 jour(s)");
  EXPECT_EQ(l1["aliment"], "Granulé 3 mm");
  // 3 kg a day at first (3 % of 100 kg), more as the fish grow: the 10 kg last three days.
  EXPECT_EQ(l1["commande"], "commander avant le 13/03/2024");
  EXPECT_EQ(p["lots"][1]["detail"], "Poids visé non renseigné");
  EXPECT_EQ(p["lots"][1]["date"], "—");
  ASSERT_EQ(p["aliments"].size(), 1u);
  EXPECT_EQ(p["aliments"][0]["message"], "commander avant le 13/03/2024");
  EXPECT_EQ(p["aliments"][0]["stock"], "10 kg");
  // L1 is the one batch fed from item A, so the item's total need must equal the batch's own.
  EXPECT_EQ(p["aliments"][0]["besoin"], l1["besoin"]);
}

TEST_F(ProjectionsLots, MeteoHorsPlageRalentit) {
  Json jours = Json::array(), minimums = Json::array(), maximums = Json::array();
  // Seven days, 10 to 16 March, with a mean of (36 + 44) / 2 = 40 °C, which the test expects to be
  // outside the range of the species.
  for (int i = 10; i < 17; ++i) {
    jours.push_back("2024-03-" + std::to_string(i));
    minimums.push_back(36);
    maximums.push_back(44);
  }
  ecrire(
      kCleMeteoCache,
      {{"ville", {{"name", "Niamey"}, {"latitude", 13.5}, {"longitude", 2.1}}},
       {"meteo",
        {{"daily", {{"time", jours}, {"temperature_2m_min", minimums}, {"temperature_2m_max", maximums}}}}},
       {"date", "2024-03-10T08:00:00.000Z"}});
  const Json p = projection();
  const Json& l1 = p["lots"][0];
  // The seven hot days add 1 g each and bring the fish to 107 g; the remaining 243 g at 2 g a day
  // need 122 days, so 129 in all instead of 125.
  EXPECT_EQ(l1["date"], "17/07/2024");
  EXPECT_EQ(l1["detail"], "dans 129 jour(s) · croissance ralentie par la météo");
}

TEST(Projections, JoursJusquaCible) {
  std::vector<double> ration;
  bool ralenti = false;
  // Twenty steps of 1 g starting at day -20 end exactly on day 0.
  EXPECT_EQ(joursJusquaCible(5, 25, 1, -20, 0, {}, 730, &ration, &ralenti), 0) << "atteint aujourd'hui";
  // The 125 steps start five days ago, hence day 120. Null ration and ralenti pointers must be
  // accepted.
  EXPECT_EQ(joursJusquaCible(100, 350, 2, -5, 0, {}, 730, nullptr, nullptr), 120);
  // 250 g at 0.1 g a day would take 2500 days, past the limit of 730.
  EXPECT_EQ(joursJusquaCible(100, 350, 0.1, 0, 0, {}, 730, nullptr, nullptr), std::nullopt);
}

}  // namespace
}  // namespace nivoka
