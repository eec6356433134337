/*
 * Exercises sante.realiser and sante.supprimer through the command layer, then looks at their
 * effects beyond the record itself: the batch's withdrawal notice and live count, the health
 * screen's cards and the finance collection. Most expectations are worked out from batch L1,
 * stocked with 1000 fish, and from 2024-03-10 as today. The last two tests make the store refuse
 * writes and check that a failed deletion leaves everything as it was.
 */
#include "sante/interventions/sante_actions.h"

#include "sante/interventions/essai_sante.h"

namespace nivoka {
namespace {

using namespace essais;

class ActionsSante : public EssaiSante {};

TEST_F(ActionsSante, RealiseeAujourdhuiQuandElleEtaitPlanifieePlusTard) {
  // P1 is planned after today and P2 before it, to cover both date rules; M1 brings the 30 deaths
  // that the count of treated fish must subtract.
  ecrire(kCleSante,
         Json::array({interventionEssai("P1", "SAN-0001",
                                        {{"statut", "Planifié"}, {"date", "2024-03-17"}, {"nbTraites", 0}}),
                      interventionEssai("P2", "SAN-0002", {{"statut", "Planifié"}, {"date", "2024-03-02"}}),
                      interventionEssai("M1", "SAN-0003", {{"type", "Mortalité"}, {"nbMorts", 30}})}));
  EXPECT_EQ(reussir("sante.realiser", {{"id", "P1"}})["message"],
            "SAN-0001 marquée comme réalisée. Le coût éventuel peut être saisi dans Finances.");
  reussir("sante.realiser", {{"id", "P2"}});
  const Json stockes = liste(kCleSante);
  EXPECT_EQ(stockes[0]["statut"], "Réalisé");
  EXPECT_EQ(stockes[0]["date"], "2024-03-10");
  // P1 was stored with 0 fish treated; being done recounts them as 1000 − 30 = 970.
  EXPECT_EQ(stockes[0]["nbTraites"], 970);
  EXPECT_EQ(stockes[1]["date"], "2024-03-02");
  // The finance collection has not even been created, so marking records as done booked no
  // expense.
  EXPECT_EQ(texte(kCleFinances), std::nullopt);
  EXPECT_EQ(erreur(appeler("sante.realiser", {{"id", "P1"}})), "Intervention déjà réalisée.");
  EXPECT_EQ(erreur(appeler("sante.realiser", {{"id", "X"}})), "Intervention introuvable.");
  EXPECT_EQ(erreur(appeler("sante.supprimer", {{"id", "X"}})), "Intervention introuvable.");
}

// A done treatment of 2024-03-05 with 10 days of withdrawal holds batch L1 up to 2024-03-15 inclusive.
TEST_F(ActionsSante, TraitementAvecDelaiDAttenteMarqueLeLot) {
  // Gives the first batch's withdrawal text, or a JSON null when nothing holds the batch.
  auto attenteDuLot = [&] { return reussir("lots.lister", {{"statut", "Tous"}})["lots"][0]["attente"]; };
  const Json planifie =
      enregistrer({{"statut", "Planifié"}, {"date", "2024-03-12"}, {"delaiAttenteJours", "10"}});
  // A planned treatment holds nothing yet, even with a withdrawal delay entered.
  EXPECT_EQ(attenteDuLot(), nullptr);
  EXPECT_EQ(reussir("sante.lire")["attente"], nullptr);

  enregistrer({{"date", "2024-03-05"}, {"delaiAttenteJours", "10"}, {"produit", "Oxytétracycline"}});
  EXPECT_EQ(attenteDuLot(), "délai d’attente → 15/03/2024");
  const Json vue = reussir("sante.lire");
  EXPECT_EQ(vue["attente"],
            "⚠️ Délai d’attente en cours : LOT-0001 · Lot LOT-0001 (→ 15/03/2024). Ces poissons ne "
            "doivent "
            "être ni "
            "récoltés pour la consommation ni vendus.");
  EXPECT_EQ(vue["cartes"]["attente"], Json::parse(R"({"valeur":"1","detail":"lot(s) non récoltables"})"));

  // Marked done today, the planned treatment now holds the batch ten days from today.
  reussir("sante.realiser", {{"id", planifie["intervention"]["id"]}});
  // Done today, the plan for 2024-03-12 is dated 2024-03-10, and ten days more give 2024-03-20.
  // That is later than the 2024-03-15 of the first treatment, and the latest end is the one shown.
  EXPECT_EQ(attenteDuLot(), "délai d’attente → 20/03/2024");
  // The last day held is 2024-03-20, so the 21st is the first free day.
  aujourdhui("2024-03-21");
  EXPECT_EQ(attenteDuLot(), nullptr);
}

// The cards' totals are kept as records are done, deleted or rewritten outside the commands.
TEST_F(ActionsSante, CartesSuiventLesRealisationsEtLesSuppressions) {
  // M1 and M2 differ in age so that the recent deaths and the overall total can be told apart, and
  // the half franc in T's cost shows how the sum is rounded.
  ecrire(kCleSante,
         Json::array({interventionEssai("P1", "SAN-0001", {{"statut", "Planifié"}, {"cout", 1500}}),
                      interventionEssai("M1", "SAN-0002",
                                        {{"type", "Mortalité"}, {"nbMorts", 30}, {"date", "2024-03-08"}}),
                      interventionEssai("M2", "SAN-0003",
                                        {{"type", "Mortalité"}, {"nbMorts", 12}, {"date", "2024-02-01"}}),
                      interventionEssai("T", "SAN-0004", {{"cout", 2500.5}})}));
  auto cartes = [&] {
    const Json vue = reussir("sante.lire");
    return vue["cartes"]["mortalites"]["valeur"].get<std::string>() + " / " +
           vue["cartes"]["mortalites"]["detail"].get<std::string>() + " / " +
           vue["cartes"]["cout"]["valeur"].get<std::string>();
  };
  // Only M1 is recent enough for the first figure, while the total is 30 + 12 = 42. P1 is still
  // planned, so its 1500 is left out and 2500.5 is shown as 2 501.
  EXPECT_EQ(cartes(), "30 / 42 poisson(s) au total / 2\u202F501 FCFA");
  reussir("sante.realiser", {{"id", "P1"}});
  // P1's cost now counts: 2500.5 + 1500 = 4000.5, shown as 4 001. The sum is rounded once, at
  // display.
  EXPECT_EQ(cartes(), "30 / 42 poisson(s) au total / 4\u202F001 FCFA");
  reussir("sante.supprimer", {{"id", "M1"}});
  reussir("sante.supprimer", {{"id", "T"}});
  // With M1 and T gone, M2's 12 deaths and P1's 1500 remain.
  EXPECT_EQ(cartes(), "0 / 12 poisson(s) au total / 1\u202F500 FCFA");
  // This replaces the whole register without going through a command, and the totals must follow
  // the new content instead of keeping the old sums.
  ecrire(kCleSante, Json::array({interventionEssai(
                        "M3", "SAN-0005", {{"type", "Mortalité"}, {"nbMorts", 7}, {"date", "2024-03-09"}})}));
  EXPECT_EQ(cartes(), "7 / 7 poisson(s) au total / 0 FCFA");
}

TEST_F(ActionsSante, SuppressionRefuseeParLeMoteurNeChangeRien) {
  ecrire(kCleSante,
         Json::array({interventionEssai("M1", "SAN-0001", {{"type", "Mortalité"}, {"nbMorts", 30}})}));
  // The stored text is kept before writes are refused, so that the comparison afterwards covers
  // the whole register and not just M1.
  const auto avant = texte(kCleSante);
  refuserEcritures(kCleSante);
  EXPECT_EQ(erreur(appeler("sante.supprimer", {{"id", "M1"}})), "Erreur : impossible de sauvegarder.");
  EXPECT_EQ(texte(kCleSante), avant);
  // M1's 30 deaths still count, 1000 − 30 = 970; a live count of 1000 would mean the deletion had
  // partly gone through.
  EXPECT_EQ(effectifEtSurvie().first, "970");
}

// The same once the register is kept row by row (a record was added through the form): the record taken
// out of its row is refused alike.
TEST_F(ActionsSante, SuppressionDansSaLigneRefuseeNeChangeRien) {
  const std::string id =
      appeler("sante.enregistrer",
              {{"id", ""},
               {"comptabiliser", false},
               {"intervention",
                formulaireIntervention({{"type", "Mortalité"}, {"nbMorts", "30"}})}})["intervention"]["id"];
  // Without this check the test could pass on a register stored as one text and no longer exercise
  // the removal of a single row.
  ASSERT_TRUE(magasin().estListeEnLignes(kCleSante));
  const auto avant = texte(kCleSante);
  // Refusal starts only now because adding the record above needs a working write.
  refuserEcritures(kCleSante);
  EXPECT_EQ(erreur(appeler("sante.supprimer", {{"id", id}})), "Erreur : impossible de sauvegarder.");
  EXPECT_EQ(texte(kCleSante), avant);
  EXPECT_EQ(effectifEtSurvie().first, "970");
}

}  // namespace
}  // namespace nivoka
