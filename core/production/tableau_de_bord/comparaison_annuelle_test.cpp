/*
 * Checks the yearly comparison at two levels: the wording of the change on its own, then the four
 * cards as the dashboard command returns them. The first test feeds pairs of kg straight to
 * evolutionAnnuelle. The second seeds three registers with dates on both sides of the year's
 * bounds, reads the cards with today in 2025, then moves today to 2026 and reads them again over
 * the same records.
 */
#include "production/tableau_de_bord/comparaison_annuelle.h"

#include "production/tableau_de_bord/essai_tableau_de_bord.h"

namespace nivoka {
namespace {

using namespace essais;

// What the page's (x >= 0 ? "+" : "") + x.toFixed(1) wrote for (courante − précédente) ÷ précédente × 100.
TEST(EvolutionAnnuelle, UneDecimaleArrondieCommeLaPageLEcrivait) {
  // One row gives the kg of the year before, the kg of the current year and the exact text
  // expected, sign and decimal point included.
  struct Cas {
    double precedente, courante;
    const char* attendu;
  };
  const Cas cas[] = {
      {120, 150, "évolution +25.0 %"},
      {150, 120, "évolution -20.0 %"},
      {100, 100, "évolution +0.0 %"},
      {3, 4, "évolution +33.3 %"},
      {8, 9, "évolution +12.5 %"},
      // 0.25 is held exactly: the tie goes away from zero, where printf would round it to even.
      {400, 401, "évolution +0.3 %"},
      {400, 399, "évolution -0.3 %"},
      // 0.35000000000000003 and 0.15 (0.1499999…): the binary value decides, not its shortest writing.
      {2000, 2007, "évolution +0.4 %"},
      {2000, 2003, "évolution +0.1 %"},
      {80, 103, "évolution +28.7 %"},
      // A small fall still shows its sign.
      {1000, 999.99, "évolution -0.0 %"},
      {0, 150, "Ajoutez des données sur deux années"},
      {0, 0, "Ajoutez des données sur deux années"},
  };
  // The inputs are printed on failure because the expected text alone does not tell which pair was
  // wrong.
  for (const Cas& c : cas) {
    EXPECT_EQ(evolutionAnnuelle(c.precedente, c.courante), c.attendu) << c.precedente << " → " << c.courante;
  }
}

using ComparaisonAnnuelle = EssaiTableauDeBord;

TEST_F(ComparaisonAnnuelle, RecoltesHorsAlevinsEtMortalitesDeToutesCibles) {
  // R4, R5 and R6 sit on the last or first day of a neighbouring year, so a bound off by one day
  // would change a total. R2 is entered in tonnes and counts as 50 kg, while the 30 bags of R7 add
  // nothing to the kg.
  ecrire(kCleRecoltes, Json::parse(R"j([
    {"id":"R1","produit":"Poisson frais","quantite":100,"unite":"kg","dateProduction":"2025-03-01"},
    {"id":"R2","produit":"Poisson fumé","quantite":0.05,"unite":"tonnes","dateProduction":"2025-06-15"},
    {"id":"R3","produit":"Alevins","quantite":40,"unite":"kg","dateProduction":"2025-04-01"},
    {"id":"R4","produit":"Poisson frais","quantite":120,"unite":"kg","dateProduction":"2024-12-31"},
    {"id":"R5","produit":"Poisson frais","quantite":500,"unite":"kg","dateProduction":"2026-01-01"},
    {"id":"R6","produit":"Poisson frais","quantite":700,"unite":"kg","dateProduction":"2023-12-31"},
    {"id":"R7","produit":"Filets","quantite":30,"unite":"sacs","dateProduction":"2025-05-01"}])j"));
  // A batch already harvested still counts as stocked: 1500 + 2500 = 4000 for 2025, and L0 stays
  // in 2024.
  ecrire(kCleLots, Json::parse(R"j([
    {"id":"L2","code":"LOT-0002","nom":"Bac","statut":"Récolté","dateEmpoissonnement":"2025-02-01","nombreInitial":1500},
    {"id":"L1","code":"LOT-0001","nom":"Étang","statut":"En cours","dateEmpoissonnement":"2025-01-10","nombreInitial":2500},
    {"id":"L0","code":"LOT-0000","nom":"Ancien","statut":"Récolté","dateEmpoissonnement":"2024-11-10","nombreInitial":9000}])j"));
  // S2 targets a breeder, not a batch, and still counts. S3 is only planned and S4 belongs to
  // 2024, which leaves 30 + 2 = 32 deaths, and 32 / 4000 gives 0.8 %.
  ecrire(kCleSante, Json::parse(R"j([
    {"id":"S1","statut":"Réalisé","cible":"Lot","lotId":"L1","type":"Mortalité","date":"2025-05-02","nbMorts":30},
    {"id":"S2","statut":"Réalisé","cible":"Géniteur","geniteurId":"G1","type":"Mortalité","date":"2025-04-02","nbMorts":2},
    {"id":"S3","statut":"Planifié","cible":"Lot","lotId":"L1","type":"Traitement","date":"2025-07-01","nbMorts":5},
    {"id":"S4","statut":"Réalisé","cible":"Lot","lotId":"L0","type":"Mortalité","date":"2024-12-01","nbMorts":400}])j"));

  // 100 + 50 kg this year, 120 kg the year before: +25 %; 32 deaths over 4 000 stocked.
  const Json attendu = Json::parse(R"j([
    {"libelle":"Récoltes 2025","valeur":"150 kg","detail":"poisson récolté (hors alevins)"
},
    {"libelle":"Récoltes 2024","valeur":"120 kg","detail":"évolution +25.0 %"},
    {"libelle":"Empoissonnés 2025","valeur":"4\u202F000","detail":"poissons mis en bassin"},
    {"libelle":"Mortalités 2025","valeur":"32","detail":"0,8 % des empoissonnés de l’année"}])j");
  EXPECT_EQ(reussir("tableauDeBord.lire")["comparaison"], attendu);
  // The fry weighed in kg still count among every harvest.
  EXPECT_EQ(carte(reussir("tableauDeBord.lire")["indicateurs"], "Récoltes enregistrées")["valeur"],
            "1\u202F510 kg");

  // The next year: what was this year is now the year before.
  aujourdhui("2026-02-01");
  // Only R5 falls in 2026, so the change is (500 - 150) / 150 = 233.3 %. No batch is stocked that
  // year, which takes the branch that avoids dividing the deaths by zero.
  const Json suivante = reussir("tableauDeBord.lire")["comparaison"];
  EXPECT_EQ(suivante[0]["valeur"], "500 kg");
  EXPECT_EQ(suivante[1],
            Json::parse(R"j({"libelle":"Récoltes 2025","valeur":"150 kg","detail":"évolution +233.3 %"})j"));
  EXPECT_EQ(suivante[3]["detail"], "aucun empoissonnement cette année");
}

}  // namespace
}  // namespace nivoka
