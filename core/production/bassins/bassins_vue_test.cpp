/*
 * Checks the answer of `bassins.lister` as the screen receives it: ponds, batches and health
 * records are written straight into storage, the command runs, and the finished French texts are
 * compared. One test follows the load against the capacity, the other the cards, the row texts and
 * the search. Values a test does not override come from `bassinEssai` and `lotEssai`, so the
 * expected figures also depend on those defaults.
 */
#include "production/bassins/bassins_vue.h"

#include "production/essai_production.h"

namespace nivoka {
namespace {

using namespace essais;

class VueBassins : public EssaiProduction {};

// Both sides of the density limit: A carries 250 kg in 100 m³, so 2,5 exceeds its maximum of 2,
// while B stays far below 30.
TEST_F(VueBassins, ChargeCapaciteEtSurdensite) {
  // 100 m² × 1 m at 2 kg/m³ holds 200 kg; 1000 fish at 250 g make 250 kg.
  ecrire(
      kCleBassins,
      Json::array({bassinEssai("A", "BAS-0001", "Étang A"),
                   bassinEssai("B", "BAS-0002", "Bac B", {{"type", "Bac en béton"}, {"densiteMax", 30}})}));
  ecrire(kCleLots, Json::array({lotEssai("L1", "LOT-0001", "A", {{"poidsMoyenInitial", 250}}),
                                lotEssai("L2", "LOT-0002", "B", {{"poidsMoyenInitial", 100}})}));
  // The 500 deaths come off the 1000 fish of L2 before weighing: 500 × 100 g = 50 kg, against 100
  // m³ × 30 = 3000 kg of capacity.
  ecrire("nivoka-pisci-sante-v1", Json::array({{{"id", "S1"},
                                                {"statut", "Réalisé"},
                                                {"cible", "Lot"},
                                                {"lotId", "L2"},
                                                {"date", "2024-02-01"},
                                                {"nbMorts", 500}}}));
  const Json lignes = reussir("bassins.lister")["bassins"];
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[0]["charge"], "250 kg / 200 kg");
  EXPECT_EQ(lignes[0]["densite"], "2,5 kg/m³ (max 2) · surdensité");
  EXPECT_EQ(lignes[0]["surdensite"], true);
  // Thousands are grouped with U+202F, the narrow no-break space; an ordinary space would fail the
  // comparison.
  EXPECT_EQ(lignes[1]["charge"], "50 kg / 3\u202F000 kg");
  EXPECT_EQ(lignes[1]["densite"], "0,5 kg/m³ (max 30)");
  EXPECT_EQ(lignes[1]["surdensite"], false);
}

TEST_F(VueBassins, CartesLignesEtRecherche) {
  // The last record has a code but no name, and B has a text that is not a number as its surface:
  // the first must vanish from totals and rows, the second must stay listed without adding any
  // area.
  ecrire(
      kCleBassins,
      Json::array(
          {bassinEssai("A", "BAS-0003", "Étang A",
                       {{"surface", 12500},
                        {"profondeur", 1.25},
                        {"aeration", "Oui"},
                        {"village", "Kirtachi"},
                        {"region", "Tillabéri"},
                        {"latitude", "13.5"},
                        {"longitude", "2.1"}}),
           bassinEssai("B", "BAS-0002", "Cage B",
                       {{"type", "Type inconnu"}, {"fermeId", ""}, {"statut", "Inactif"}, {"surface", "x"}}),
           bassinEssai("C", "BAS-0001", "Bac C", {{"fermeId", "f2"}, {"commune", "Gaya"}}),
           {{"id", "sans-nom"}, {"code", "BAS-0009"}}}));
  ecrire(kCleLots, Json::array({lotEssai("L1", "LOT-0001", "A")}));
  const Json vue = reussir("bassins.lister");
  EXPECT_EQ(vue["nombreTotal"], 3);
  // Area is 12500 + 100 = 12600 m², or 1,26 ha; volume is 12500 × 1,25 + 100 × 1 = 15725 m³. B
  // adds nothing to either.
  const Json cartes = {{"bassins", {{"valeur", "3"}, {"detail", "1 en production"}}},
                       {"surface", {{"valeur", "12\u202F600 m²"}, {"detail", "1,26 ha déclarés"}}},
                       {"volume", {{"valeur", "15\u202F725 m³"}, {"detail", "bassins actifs"}}},
                       {"aeration", {{"valeur", "1"}, {"detail", "aérateur ou bulleur"}}}};
  EXPECT_EQ(vue["cartes"], cartes);
  const Json a = vue["bassins"][0];
  EXPECT_EQ(a["icone"], "🌊");
  EXPECT_EQ(a["type"], "Étang en terre · aéré");
  EXPECT_EQ(a["ferme"], "Ferme de Say");
  EXPECT_EQ(a["surface"], "12\u202F500 m² × 1,25 m");
  EXPECT_EQ(a["volume"], "15\u202F625 m³");
  EXPECT_EQ(a["localisation"], "Kirtachi, Tillabéri");
  EXPECT_EQ(a["gps"], "13.5, 2.1");
  EXPECT_EQ(a["etat"], Json::parse(R"({"libelle":"En production","disponible":false,"detail":"LOT-0001"})"));
  // The form gets the plain number as text, without the grouping or unit of the displayed row.
  EXPECT_EQ(a["formulaire"]["surface"], "12500");
  const Json b = vue["bassins"][1];
  // An unknown type falls back to the pond icon, and an empty farm, position or place shows a
  // dash.
  EXPECT_EQ(b["icone"], "🌊");
  EXPECT_EQ(b["ferme"], "—");
  EXPECT_EQ(b["gps"], "—");
  EXPECT_EQ(b["localisation"], "—");
  EXPECT_EQ(b["etat"]["libelle"], "Hors service");

  struct Cas {
    const char* recherche;
    std::vector<std::string> codes;
  };
  // Matching ignores case and reaches the code, farm name, type and place. "étang en" finds C
  // through its default type, not its name, and "bas-000" still leaves out the nameless BAS-0009.
  const Cas cas[] = {{"gaya", {"BAS-0001"}},
                     {"FERME DE SAY", {"BAS-0003"}},
                     {"étang en", {"BAS-0003", "BAS-0001"}},
                     {"kirtachi", {"BAS-0003"}},
                     {"bas-000", {"BAS-0003", "BAS-0002", "BAS-0001"}},
                     {"tombouctou", {}}};
  for (const Cas& c : cas) {
    // The codes are compared in order: filtering keeps the stored order, not that of the codes.
    EXPECT_EQ(codes(reussir("bassins.lister", {{"recherche", c.recherche}})["bassins"]), c.codes)
        << c.recherche;
  }
}

}  // namespace
}  // namespace nivoka
