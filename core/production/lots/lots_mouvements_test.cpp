/*
 * Calls the batch commands by name on small stored registers, then checks both the reply and what
 * the store holds afterwards. SetUp gives the tests one batch per situation: L1 running alone in
 * A, L2 ended so that C is drying, L3 running in B. The dates in the tests hang on the fixture's
 * clock, which stands at 2024-03-10, so 2024-03-11 is already the future. Refusal tests compare
 * the register's raw text before and after, so a command that refuses must leave it exactly as it
 * was.
 */
#include "production/lots/lots_mouvements.h"

#include "production/essai_production.h"

namespace nivoka {
namespace {

using namespace essais;

class MouvementsLots : public EssaiProduction {
 protected:
  void SetUp() override {
    EssaiProduction::SetUp();
    // H is the inactive pond. It must be missing from the destinations and be refused when a
    // transfer names it directly.
    ecrire(kCleBassins,
           Json::array({bassinEssai("A", "BAS-0001", "Étang A"), bassinEssai("B", "BAS-0002", "Étang B"),
                        bassinEssai("C", "BAS-0003", "Étang C"),
                        bassinEssai("H", "BAS-0004", "Bac hors service", {{"statut", "Inactif"}})}));
    // C was emptied on 2024-03-01: in its drying period until 16/03/2024.
    ecrire(kCleLots,
           Json::array({lotEssai("L1", "LOT-0001", "A", {{"observations", "Alevins vigoureux"}}),
                        lotEssai("L2", "LOT-0002", "C", {{"statut", "Perdu"}, {"dateFin", "2024-03-01"}}),
                        lotEssai("L3", "LOT-0003", "B", {{"dateEmpoissonnement", "2024-02-01"}})}));
  }
  // Asks for the register again on each call, so a test sees what the last command stored. An
  // unknown id gives a null Json.
  Json lot(std::string_view id) {
    for (const Json& lot : liste(kCleLots)) {
      if (lot["id"] == id) return lot;
    }
    return Json();
  }
};

// L1 stands in A, so A is left out along with the inactive H. B stays on offer although L3 already
// occupies it.
TEST_F(MouvementsLots, DestinationsSansLeBassinActuelNiLesInactifs) {
  const Json reponse = reussir("lots.destinations", {{"id", "L1"}});
  EXPECT_EQ(reponse["bassinActuel"], "Étang A");
  EXPECT_EQ(reponse["aujourdhui"], "2024-03-10");
  EXPECT_EQ(
      reponse["options"],
      Json::parse(R"([{"valeur":"B","libelle":"BAS-0002 · Étang B · En production","selectionnable":true},)"
                  R"({"valeur":"C","libelle":"BAS-0003 · Étang C · En assec","selectionnable":false}])"));
  // The count includes C, which is listed but cannot be selected.
  EXPECT_EQ(reponse["nombreTotal"], 2);
  // The search ignores case on accented letters too: "étang c" finds "Étang C".
  EXPECT_EQ(reussir("lots.destinations", {{"id", "L1"}, {"recherche", "étang c"}})["options"][0]["valeur"],
            "C");
}

// Several cases carry two faults at once, so the message shows which check runs first: batch
// found, batch running, pond, date, then drying period.
TEST_F(MouvementsLots, TransfertRefusDansLOrdre) {
  const std::string avant = *texte(kCleLots);
  struct Cas {
    Json arguments;
    const char* message;
  };
  // An empty pond with an empty date gets the pond message, and C with an empty date gets the date
  // message although C is also drying. The drying refusal appears only in the last case, where
  // everything else is valid.
  const Cas cas[] = {
      {{{"id", "L9"}, {"versBassinId", "B"}, {"date", "2024-03-05"}},
       "Lot introuvable : modification refusée."},
      {{{"id", "L2"}, {"versBassinId", "B"}, {"date", "2024-03-05"}},
       "Seul un lot en cours peut être transféré ou clôturé."},
      {{{"id", "L1"}, {"versBassinId", ""}, {"date", ""}}, "Choisissez un autre bassin actif."},
      {{{"id", "L1"}, {"versBassinId", "A"}, {"date", "2024-03-05"}}, "Choisissez un autre bassin actif."},
      {{{"id", "L1"}, {"versBassinId", "H"}, {"date", "2024-03-05"}}, "Choisissez un autre bassin actif."},
      {{{"id", "L1"}, {"versBassinId", "C"}, {"date", ""}}, "Date de transfert invalide."},
      {{{"id", "L1"}, {"versBassinId", "C"}, {"date", "2024-03-11"}}, "Date de transfert invalide."},
      {{{"id", "L1"}, {"versBassinId", "C"}, {"date", "2024-01-09"}}, "Date de transfert invalide."},
      {{{"id", "L1"}, {"versBassinId", "C"}, {"date", "2024-03-05"}},
       "Bassin de destination en assec : prêt le 16/03/2024."},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(erreur(appeler("lots.transferer", c.arguments)), c.message) << c.arguments.dump();
  // Comparing text rather than parsed values also catches a changed timestamp or a reordered
  // field.
  EXPECT_EQ(*texte(kCleLots), avant);
}

// Covers both ends of a move: B accepts L1 beside L3, and A, left empty, starts drying. The last
// call sends L1 back to A on 2024-03-04, a day before its first move; A is drying as well, but the
// date is refused first.
TEST_F(MouvementsLots, TransfertVersUnBassinEnProductionPuisAssecDuBassinQuitte) {
  const Json reponse = reussir(
      "lots.transferer",
      {{"id", "L1"}, {"versBassinId", "B"}, {"date", "2024-03-05"}, {"motif", " Passage en grossissement "}});
  EXPECT_EQ(reponse["message"], "LOT-0001 transféré vers Étang B.");
  Json transfere = lot("L1");
  EXPECT_EQ(transfere["bassinId"], "B");
  EXPECT_EQ(transfere["updatedAt"], "2024-03-10T12:00:00.000Z");
  ASSERT_EQ(transfere["transferts"].size(), 1u);
  Json transfert = transfere["transferts"][0];
  // The id is generated, so its length alone is checked; it is then erased to let the rest be
  // compared as exact text.
  EXPECT_EQ(transfert["id"].get<std::string>().size(), 36u);
  transfert.erase("id");
  // The text form also fixes the order of the fields, and shows the reason stored without its
  // outer spaces.
  EXPECT_EQ(
      versTexteJson(transfert),
      R"({"date":"2024-03-05","deBassinId":"A","versBassinId":"B","motif":"Passage en grossissement"})");

  // A starts its drying period on the day of the transfer.
  const Json bassins = reussir("bassins.lister")["bassins"];
  // The drying period lasts 15 days: left on 2024-03-05, ready on 20/03/2024. It counts from the
  // date given for the move, not from today, 2024-03-10.
  EXPECT_EQ(bassins[0]["etat"],
            Json::parse(R"({"libelle":"En assec","disponible":false,"detail":"prêt le 20/03/2024"})"));
  // L1 keeps its place in the register, so it comes before L3 in the pond's detail.
  EXPECT_EQ(bassins[1]["etat"]["detail"], "LOT-0001, LOT-0003");

  // A second move may not be dated before the first one.
  EXPECT_EQ(erreur(appeler("lots.transferer", {{"id", "L1"}, {"versBassinId", "A"}, {"date", "2024-03-04"}})),
            "Date de transfert invalide.");
}

// Checks the refusals first, while L1 and L3 are still running, since a successful closing would
// make later calls fail on the status.
TEST_F(MouvementsLots, ClotureEtObservations) {
  struct Cas {
    const char* nom;
    Json arguments;
    const char* message;
  };
  // L3 was stocked on 2024-02-01, so 2024-01-31 is one day too early. L2 is already lost, and its
  // otherwise valid issue and date do not help it.
  const Cas refus[] = {
      {"issue inconnue",
       {{"id", "L1"}, {"issue", "Vendu"}, {"date", "2024-03-05"}},
       "Issue de clôture inconnue : choisissez « Perdu » ou « Récolté »."},
      {"date vide", {{"id", "L1"}, {"issue", "Perdu"}, {"date", ""}}, "Date de clôture invalide."},
      {"demain", {{"id", "L1"}, {"issue", "Perdu"}, {"date", "2024-03-11"}}, "Date de clôture invalide."},
      {"avant l’empoissonnement",
       {{"id", "L3"}, {"issue", "Perdu"}, {"date", "2024-01-31"}},
       "Date de clôture invalide."},
      {"lot déjà clos",
       {{"id", "L2"}, {"issue", "Perdu"}, {"date", "2024-03-05"}},
       "Seul un lot en cours peut être transféré ou clôturé."},
  };
  for (const Cas& c : refus) EXPECT_EQ(erreur(appeler("lots.cloturer", c.arguments)), c.message) << c.nom;

  EXPECT_EQ(
      reussir(
          "lots.cloturer",
          {{"id", "L1"}, {"issue", "Perdu"}, {"date", "2024-03-08"}, {"motif", " Inondation "}})["message"],
      "LOT-0001 clôturé (perdu). Le bassin passe en assec.");
  const Json clos = lot("L1");
  EXPECT_EQ(clos["statut"], "Perdu");
  // The end date is the one given, two days before the clock's today.
  EXPECT_EQ(clos["dateFin"], "2024-03-08");
  // The trimmed reason joins the earlier observations after a " · " separator.
  EXPECT_EQ(clos["observations"], "Alevins vigoureux · Clôture : Inondation");

  // L3 has no observations: no leading separator. An empty reason leaves them as they were.
  reussir("lots.cloturer", {{"id", "L3"}, {"issue", "Récolté"}, {"date", "2024-03-10"}, {"motif", "Vol"}});
  EXPECT_EQ(lot("L3")["observations"], "Clôture : Vol");
  // Replaces the whole register, so from here L4 is the one batch stored.
  ecrire(kCleLots, Json::array({lotEssai("L4", "LOT-0004", "A", {{"observations", "Note"}})}));
  EXPECT_EQ(reussir("lots.cloturer",
                    {{"id", "L4"}, {"issue", "Récolté"}, {"date", "2024-03-10"}, {"motif", "  "}})["message"],
            "LOT-0004 clôturé (récolté). Le bassin passe en assec.");
  // A reason made of spaces counts as empty, so no "Clôture" note is added.
  EXPECT_EQ(lot("L4")["observations"], "Note");
}

// The transfer itself is valid, so the failed write is the one cause of the error. The stored
// batch must keep its old pond and have no half-recorded move.
TEST_F(MouvementsLots, EchecDEcritureDuTransfert) {
  const std::string avant = *texte(kCleLots);
  refuserEcritures(kCleLots);
  const Json reponse =
      appeler("lots.transferer", {{"id", "L1"}, {"versBassinId", "B"}, {"date", "2024-03-05"}});
  EXPECT_EQ(reponse, Json::parse(R"({"ok":false,"erreur":"Erreur : impossible de sauvegarder."})"));
  EXPECT_EQ(*texte(kCleLots), avant);
}

TEST_F(MouvementsLots, SuppressionGardeeParLesEnregistrementsLies) {
  // One treatment, even without any death, holds the batch.
  ecrire("nivoka-pisci-sante-v1", Json::array({{{"id", "S1"},
                                                {"type", "Traitement"},
                                                {"cible", "Lot"},
                                                {"lotId", "L1"},
                                                {"statut", "Planifié"}}}));
  // Two of these three sales name L1 and the third names L3, so the refusal below must count 2.
  ecrire("nivoka-pisci-ventes-v1", Json::array({{{"lotId", "L1"}}, {{"lotId", "L1"}}, {{"lotId", "L3"}}}));
  EXPECT_EQ(
      erreur(appeler("lots.supprimer", {{"id", "L1"}})),
      "Suppression refusée : 1 soin(s), 0 échantillonnage(s), 0 ration(s), 0 récolte(s) et 2 vente(s) liés. "
      "Clôturez le lot à la place.");
  // This is valid JSON but not a list. L2 has no linked record, yet its deletion is refused
  // because links cannot be ruled out while a register is unreadable.
  ecrireTexte("nivoka-pisci-distributions-v1", "{}");
  EXPECT_EQ(erreur(appeler("lots.supprimer", {{"id", "L2"}})),
            "Suppression refusée : la liste enregistrée des rations est illisible.");
  // An empty list makes the rations readable again, which lets the same deletion succeed below.
  ecrire("nivoka-pisci-distributions-v1", Json::array());
  EXPECT_EQ(liste(kCleLots).size(), 3u);

  EXPECT_EQ(reussir("lots.supprimer", {{"id", "L2"}})["message"], "Lot supprimé.");
  EXPECT_EQ(liste(kCleLots).size(), 2u);
  // Deleting twice is an error rather than a silent success.
  EXPECT_EQ(erreur(appeler("lots.supprimer", {{"id", "L2"}})), "Lot introuvable.");
}

}  // namespace
}  // namespace nivoka
