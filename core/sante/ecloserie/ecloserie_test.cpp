/*
 * Checks the hatchery register from the date and yield calculations up to the commands, which are
 * run by name against a test store. The fixture sets up the broodstock and offers form builders
 * whose fields each test overrides. The refusal tables often put two faults in one form, so the
 * expected message also proves which check comes first. After refusals the tests compare the raw
 * stored text, to show that nothing was written.
 */
#include "sante/ecloserie/ecloserie.h"

#include "sante/geniteurs/essai_geniteurs.h"

namespace nivoka {
namespace {

using namespace essais;

// The expected dates imply 1 day for Clarias, 4 for Tilapia, 5 for Gymnarchus and 3 for any
// species outside the table.
TEST(DateEclosionPrevue, JoursDIncubationDeLEspece) {
  EXPECT_EQ(dateEclosionPrevue("2025-06-10", "Clarias"), "2025-06-11");
  EXPECT_EQ(dateEclosionPrevue("2025-06-10", "Tilapia"), "2025-06-14");
  EXPECT_EQ(dateEclosionPrevue("2025-06-10", "Gymnarchus"), "2025-06-15");
  // A species outside the table counts as "Autre".
  EXPECT_EQ(dateEclosionPrevue("2025-06-10", "Silure"), "2025-06-13");
  // A missing species takes the same 3 days, while a missing laying date gives no date at all.
  EXPECT_EQ(dateEclosionPrevue("2025-06-10", Json()), "2025-06-13");
  EXPECT_EQ(dateEclosionPrevue("", "Clarias"), "");
}

// P1 and P2 make the rate: 600 larvae for 1 000 + 500 eggs is 40 %. The failure weighs on it
// through its eggs, P3 is left out as still pending, and P4 because its eggs were not counted.
TEST(Rendements, TauxDEclosionSurLesPontesTerminees) {
  const Json pontes = Json::parse(R"j([
    {"id":"P1","issue":"Éclosion réussie","nbOeufs":1000,"nbLarves":600},
    {"id":"P2","issue":"Échec","nbOeufs":500,"nbLarves":0},
    {"id":"P3","issue":"En attente","nbOeufs":800,"nbLarves":0},
    {"id":"P4","issue":"Éclosion faible","nbOeufs":0,"nbLarves":300}])j");
  const Rendements r = rendements(pontes);
  EXPECT_EQ(texteTauxEclosion(r), "40 %");
  // None of the four has a batch, so there is no survival to compute.
  EXPECT_EQ(texteSurvieLarvaire(r), "survie larvaire non calculée");
  EXPECT_EQ(texteTauxEclosion(rendements(Json::array())), "—");
  // With a batch, survival is fry over larvae: 800 / 900 = 88.9, shown as 89 %.
  const Json enLot = Json::parse(R"j([{"id":"P1","issue":"Éclosion réussie","nbOeufs":1000,"nbLarves":900,
                                     "nbAlevins":800,"lotId":"L9"}])j");
  EXPECT_EQ(texteSurvieLarvaire(rendements(enLot)), "survie larvaire 89 %");
}

// Tests of the commands with a known broodstock. The expectations rest on a clock standing at
// 2024-03-10: that day is accepted as today and 2024-03-11 is refused as future.
class Ecloserie : public EssaiGeniteurs {
 protected:
  void SetUp() override {
    EssaiGeniteurs::SetUp();
    // F1 and M1 form the usual pair, F2 and M2 are the Tilapia used for species mismatches, and F3
    // is a dead female that must not be accepted.
    ecrire(kCleGeniteurs,
           Json::array({geniteurEssai("F1", "CL-F-012", "Femelle", "Clarias", {{"nom", "Reine"}}),
                        geniteurEssai("M1", "CL-M-001", "Mâle"),
                        geniteurEssai("M2", "TI-M-001", "Mâle", "Tilapia"),
                        geniteurEssai("F2", "TI-F-001", "Femelle", "Tilapia"),
                        geniteurEssai("F3", "CL-F-099", "Femelle", "Clarias", {{"statut", "Mort"}})}));
  }

  // A valid spawning form with its numbers as text, the way a form sends them. The fields in
  // `autres` replace the defaults.
  static Json ponte(Json autres = Json::object()) {
    Json champs = {
        {"femelleId", "F1"},         {"maleId", "M1"},    {"methode", "Reproduction induite (hormone)"},
        {"datePonte", "2024-03-09"}, {"poidsOeufs", "0"}, {"nbOeufs", "1000"},
        {"observations", ""}};
    champs.update(autres);
    return champs;
  }

  Json enregistrerPonte(Json autres = Json::object()) {
    return appeler("reproduction.enregistrer", {{"ponte", ponte(std::move(autres))}});
  }

  // PON-0001 of F1: 1 000 eggs laid 2024-03-09, hatched 2024-03-10 with 900 larvae (or `larves`).
  std::string ponteEclose(const char* larves = "900") {
    reussir("reproduction.enregistrer", {{"ponte", ponte()}});
    const std::string id = liste(kCleReproduction)[0]["id"];
    reussir(
        "reproduction.eclosion",
        {{"id", id}, {"dateEclosion", "2024-03-10"}, {"issue", "Éclosion réussie"}, {"nbLarves", larves}});
    return id;
  }

  // A valid batch form for the spawning made by ponteEclose: 800 fry stay under its 900 larvae,
  // and the date is the hatching day.
  static Json lot(Json autres = Json::object()) {
    Json champs = {{"nom", "Alevins Clarias PON-0001"},
                   {"date", "2024-03-10"},
                   {"nombre", "800"},
                   {"poidsMoyen", "1"},
                   {"stade", "Alevinage"},
                   {"bassinId", "B1"}};
    champs.update(autres);
    return champs;
  }

  // Returns the reply as it is, so that a test can look for a refusal as well as a success.
  Json mettreEnLot(const std::string& id, Json autres = Json::object()) {
    return appeler("reproduction.mettreEnLot", {{"id", id}, {"lot", lot(std::move(autres))}});
  }
};

// The table follows the order of the checks in the command: female, male, date, numbers, limits,
// then the spawning already in incubation.
TEST_F(Ecloserie, NouvellePonteRefusDansLOrdre) {
  // Puts F2 in incubation for the last case. The male is emptied because the default M1 is not of
  // her species.
  reussir("reproduction.enregistrer", {{"ponte", ponte({{"femelleId", "F2"}, {"maleId", ""}})}});
  const struct {
    Json champs;
    const char* message;
  } cas[] = {
      {{{"femelleId", "M1"}, {"maleId", "M2"}}, "Choisissez une femelle géniteur active."},
      {{{"femelleId", "F3"}}, "Choisissez une femelle géniteur active."},
      {{{"femelleId", "X"}}, "Choisissez une femelle géniteur active."},
      {{{"maleId", "M2"}, {"datePonte", "2024-03-11"}},
       "Le mâle doit être de la même espèce que la femelle."},
      {{{"maleId", "F2"}}, "Le mâle doit être de la même espèce que la femelle."},
      {{{"datePonte", "2024-03-11"}, {"nbOeufs", "-1"}}, "La date de ponte ne peut pas être dans le futur."},
      {{{"datePonte", ""}}, "La date de ponte ne peut pas être dans le futur."},
      {{{"nbOeufs", "10,5"}}, "Nombre d’œufs (entier) et poids positifs."},
      {{{"poidsOeufs", "-2"}}, "Nombre d’œufs (entier) et poids positifs."},
      {{{"nbOeufs", "1e308"}}, "Nombre d’œufs estimé : valeur trop élevée (10⁹ au plus)."},
      {{{"femelleId", "F2"}, {"maleId", "M2"}},
       "Cette femelle a déjà une ponte en incubation : enregistrez d’abord l’éclosion."},
  };
  const auto avant = texte(kCleReproduction);
  // In the first case M1 is refused as a female before M2 is looked at. In the fourth the male is
  // refused before the future date, and in the sixth the date before the negative egg count.
  for (const auto& c : cas) EXPECT_EQ(erreur(enregistrerPonte(c.champs)), c.message) << c.champs.dump();
  EXPECT_EQ(texte(kCleReproduction), avant);
}

// The Clarias eggs of 2024-03-09 are due a day later. The weight "150,5" also checks that a
// decimal comma is read.
TEST_F(Ecloserie, PonteEnregistreeAvecSonEclosionPrevue) {
  EXPECT_EQ(reussir("reproduction.enregistrer", {{"ponte", ponte({{"poidsOeufs", "150,5"}})}})["message"],
            "PON-0001 enregistrée · éclosion prévue le 10/03/2024.");
  reussir("reproduction.enregistrer",
          {{"ponte", ponte({{"femelleId", "F2"}, {"maleId", ""}, {"datePonte", "2024-03-08"}})}});
  // The latest spawning comes first, so index 0 is F2's: Tilapia laid on 2024-03-08 plus 4 days
  // gives 2024-03-12.
  const Json pontes = liste(kCleReproduction);
  EXPECT_EQ(pontes[0]["code"], "PON-0002");
  EXPECT_EQ(pontes[0]["dateEclosionPrevue"], "2024-03-12");
  const Json& p = pontes[1];
  EXPECT_EQ(p["dateEclosionPrevue"], "2024-03-10");
  EXPECT_EQ(p["nbOeufs"], 1000);
  EXPECT_EQ(p["poidsOeufs"], 150.5);
  EXPECT_EQ(p["issue"], "En attente");
  EXPECT_EQ(p["lotId"], "");
  // The expected date was fixed when laid: a later change of the female's species does not move it.
  Json geniteurs = liste(kCleGeniteurs);
  geniteurs[0]["espece"] = "Tilapia";
  ecrire(kCleGeniteurs, geniteurs);
  EXPECT_EQ(reussir("reproduction.lire")["pontes"][0]["eclosion"]["date"], "10/03/2024");

  // The preview uses the female's species and the date entered, without any stored spawning: 10
  // March plus 4 days.
  const Json calculs = reussir("reproduction.calculs", {{"femelleId", "F2"}, {"datePonte", "2024-03-10"}});
  EXPECT_EQ(calculs["eclosionPrevue"], "14/03/2024 · 4 jour(s) (Tilapia)");
  EXPECT_EQ(
      reussir("reproduction.calculs", {{"femelleId", ""}, {"datePonte", "2024-03-10"}})["eclosionPrevue"],
      "Choisissez la femelle et la date");
}

// Goes through the refusals of a hatching, then its preview, then one success and one failure, and
// last a second attempt that must be refused.
TEST_F(Ecloserie, EclosionVerifieeUneSeuleFois) {
  reussir("reproduction.enregistrer", {{"ponte", ponte()}});
  reussir("reproduction.enregistrer",
          {{"ponte", ponte({{"femelleId", "F2"}, {"maleId", ""}, {"nbOeufs", "0"}})}});
  // Positions are reversed from the order of entry, as each new spawning is put in front.
  const std::string avecOeufs = liste(kCleReproduction)[1]["id"];
  const std::string sansOeufs = liste(kCleReproduction)[0]["id"];
  auto eclore = [&](const std::string& id, const char* date, const char* issue, const char* larves) {
    return appeler("reproduction.eclosion",
                   {{"id", id}, {"dateEclosion", date}, {"issue", issue}, {"nbLarves", larves}});
  };
  // The first case has both a date before the laying and 0 larvae, and the date wins. The last
  // exceeds the 1 000 eggs by one.
  const struct {
    const char *date, *issue, *larves, *message;
  } cas[] = {
      {"2024-03-08", "Éclosion réussie", "0", "Date d’éclosion invalide."},
      {"2024-03-11", "Éclosion réussie", "900", "Date d’éclosion invalide."},
      {"2024-03-10", "Éclosion réussie", "0", "Indiquez le nombre de larves écloses (estimation)."},
      {"2024-03-10", "Éclosion faible", "12,5", "Indiquez le nombre de larves écloses (estimation)."},
      {"2024-03-10", "Éclosion réussie", "1001", "Plus de larves que d’œufs : vérifiez les chiffres."},
  };
  for (const auto& c : cas)
    EXPECT_EQ(erreur(eclore(avecOeufs, c.date, c.issue, c.larves)), c.message) << c.larves;
  const Json calcul = reussir("reproduction.calculs",
                              {{"ponteId", avecOeufs}, {"issue", "Éclosion réussie"}, {"nbLarves", "900"}});
  EXPECT_EQ(calcul["tauxEclosion"], "90 %");
  // A failure chosen in the form shows no rate, although the spawning has eggs counted.
  EXPECT_EQ(reussir("reproduction.calculs", {{"ponteId", avecOeufs}, {"issue", "Échec"}})["tauxEclosion"],
            nullptr);
  // The refused attempts have left the spawning pending, so its hatching form is still offered,
  // with 600 larvae as the starting value.
  EXPECT_EQ(reussir("reproduction.lire")["pontes"][1]["formulaireEclosion"]["depart"]["nbLarves"], "600");

  EXPECT_EQ(eclore(avecOeufs, "2024-03-10", "Éclosion réussie", "900")["message"],
            "PON-0001 : 900 larves en alevinage.");
  // Accepts the laying day as hatching date, and an empty larvae field because the outcome is a
  // failure.
  EXPECT_EQ(eclore(sansOeufs, "2024-03-09", "Échec", "")["message"], "PON-0002 clôturée : échec.");
  // A spawning out of incubation is never hatched again.
  EXPECT_EQ(erreur(eclore(avecOeufs, "2024-03-10", "Échec", "")),
            "Éclosion déjà enregistrée : cette ponte n’est plus en incubation.");
  const Json pontes = liste(kCleReproduction);
  // The 900 larvae have survived the refused second hatching.
  EXPECT_EQ(pontes[1]["nbLarves"], 900);
  EXPECT_EQ(pontes[0]["nbLarves"], 0);
  EXPECT_EQ(pontes[0]["issue"], "Échec");
}

// An empty egg field is stored as 0, which lifts the limit of larvae to eggs: 50 000 are accepted.
TEST_F(Ecloserie, SansOeufsComptesToutNombreDeLarves) {
  reussir("reproduction.enregistrer", {{"ponte", ponte({{"nbOeufs", ""}})}});
  const std::string id = liste(kCleReproduction)[0]["id"];
  reussir("reproduction.eclosion",
          {{"id", id}, {"dateEclosion", "2024-03-10"}, {"issue", "Éclosion faible"}, {"nbLarves", "50000"}});
  EXPECT_EQ(liste(kCleReproduction)[0]["nbLarves"], 50000);
}

// The table follows the order of the checks for a batch: pond, date, number, weight, weight limit,
// and last the drying of the pond.
TEST_F(Ecloserie, MiseEnLotRefusDansLOrdre) {
  const std::string id = ponteEclose();
  // B2 was emptied on 2024-03-05: drying 15 days, ready on 2024-03-20.
  ecrire(kCleLots,
         Json::array({lotEssai("L1", "LOT-0001", "B2", {{"statut", "Récolté"}, {"dateFin", "2024-03-05"}})}));
  // Paired faults show the order: the pond is refused before the empty date, the date before the 0
  // fry, and the 901 fry before the zero weight. The 9th is refused although it is the laying day,
  // since the hatching on the 10th sets the earliest date.
  const struct {
    Json champs;
    const char* message;
  } cas[] = {
      {{{"bassinId", "B3"}, {"date", ""}}, "Choisissez un bassin actif pour les alevins."},
      {{{"bassinId", ""}}, "Choisissez un bassin actif pour les alevins."},
      {{{"date", "2024-03-09"}, {"nombre", "0"}}, "Date invalide."},
      {{{"date", "2024-03-11"}}, "Date invalide."},
      {{{"nombre", "901"}, {"poidsMoyen", "0"}}, "Nombre d’alevins invalide (au plus le nombre de larves)."},
      {{{"nombre", "10,5"}}, "Nombre d’alevins invalide (au plus le nombre de larves)."},
      {{{"poidsMoyen", "0"}, {"bassinId", "B2"}}, "Poids moyen des alevins invalide."},
      {{{"poidsMoyen", "abc"}}, "Poids moyen des alevins invalide."},
      {{{"poidsMoyen", "1e308"}, {"bassinId", "B2"}},
       "Poids moyen : valeur trop élevée (100\u202F000 g au plus)."},
      {{{"bassinId", "B2"}}, "Bassin en assec : prêt le 20/03/2024."},
  };
  // Both lists are compared, because this command writes to the two of them.
  const auto lotsAvant = texte(kCleLots);
  const auto pontesAvant = texte(kCleReproduction);
  for (const auto& c : cas) EXPECT_EQ(erreur(mettreEnLot(id, c.champs)), c.message) << c.champs.dump();
  EXPECT_EQ(texte(kCleLots), lotsAvant);
  EXPECT_EQ(texte(kCleReproduction), pontesAvant);

  // The female is checked first, once the spawning is known.
  Json geniteurs = liste(kCleGeniteurs);
  // Removes F1, the mother of the spawning. B3 would be refused as a pond, so the message shows
  // that the female is checked before it.
  geniteurs.erase(geniteurs.begin());
  ecrire(kCleGeniteurs, geniteurs);
  EXPECT_EQ(erreur(mettreEnLot(id, {{"bassinId", "B3"}})), "Femelle introuvable.");
  // An unknown spawning is reported first, even with the female gone.
  EXPECT_EQ(erreur(mettreEnLot("X")), "Ponte introuvable.");
}

// Follows a batch from the preview to its record, its link and the totals, then checks that the
// spawning is locked against a second batch and against deletion.
TEST_F(Ecloserie, LotDAlevinsCreeEtLieALaPonte) {
  const std::string id = ponteEclose("800");
  // An occupied pond is accepted.
  ecrire(kCleLots, Json::array({lotEssai("L1", "LOT-0001", "B1")}));
  // One fry more than the 800 larvae is refused; exactly 800 is accepted below.
  EXPECT_EQ(erreur(mettreEnLot(id, {{"nombre", "801"}, {"poidsMoyen", "1,5"}})),
            "Nombre d’alevins invalide (au plus le nombre de larves).");
  const Json calcul = reussir("reproduction.calculs", {{"ponteId", id}, {"nbAlevins", "800"}});
  EXPECT_EQ(calcul["survieLarvaire"], "100 % des 800 larves");
  // The code follows the LOT-0001 already stored. The name made of blanks counts as empty.
  EXPECT_EQ(mettreEnLot(
                id, {{"nombre", "800"}, {"poidsMoyen", "1,5"}, {"nom", "  "}, {"bassinId", "B2"}})["message"],
            "PON-0001 : lot LOT-0002 créé avec 800 alevins dans Bac de Gaya.");
  const Json lot = liste(kCleLots)[0];
  const std::string lotId = lot["id"];
  // The whole record is compared, so a field added, dropped or renamed in the batch fails here.
  // The id and `createdAt` are taken from the result because they cannot be known beforehand;
  // `updatedAt` must equal `createdAt`.
  Json attendu = {{"id", lotId},
                  {"code", "LOT-0002"},
                  // An empty name takes the spawning's code.
                  {"nom", "Alevins PON-0001"},
                  {"espece", "Clarias"},
                  {"souche", "Souche locale"},
                  {"stade", "Alevinage"},
                  {"fermeId", "f2"},
                  {"bassinId", "B2"},
                  {"origine", "Écloserie interne"},
                  {"fournisseur", ""},
                  {"dateEmpoissonnement", "2024-03-10"},
                  {"nombreInitial", 800},
                  {"poidsMoyenInitial", 1.5},
                  {"poidsCible", 800},
                  {"statut", "En cours"},
                  {"dateFin", ""},
                  {"transferts", Json::array()},
                  {"reproductionId", id},
                  {"responsable", ""},
                  {"observations", "Issu de la ponte PON-0001 (CL-F-012 · Reine)"},
                  {"createdAt", lot["createdAt"]},
                  {"updatedAt", lot["createdAt"]}};
  EXPECT_EQ(lot, attendu);
  const Json ponte = liste(kCleReproduction)[0];
  // The link goes both ways: the batch holds the spawning's id and the spawning the batch's.
  EXPECT_EQ(ponte["lotId"], lotId);
  EXPECT_EQ(ponte["nbAlevins"], 800);
  // The batch screen lists it like any batch.
  const Json lots = reussir("lots.lister", {{"statut", "Tous"}})["lots"];
  EXPECT_EQ(codes(lots), (std::vector<std::string>{"LOT-0002", "LOT-0001"}));
  // A second submission of the same form creates nothing.
  EXPECT_EQ(erreur(mettreEnLot(id)), "Ponte déjà mise en lot.");
  EXPECT_EQ(liste(kCleLots).size(), 2u);
  // Even a confirmed deletion is refused, otherwise the batch would point to a spawning that no
  // longer exists.
  EXPECT_EQ(erreur(appeler("reproduction.supprimer", {{"id", id}, {"confirme", true}})),
            "Ponte liée à un lot d’alevins : suppression refusée.");
  // 800 larvae of 1 000 eggs give 80 %, and 800 fry of 800 larvae give 100 %.
  EXPECT_EQ(reussir("reproduction.lire")["cartes"]["taux"],
            Json::parse(R"j({"valeur":"80 %","detail":"survie larvaire 100 %"})j"));
}

// The same refusal is expected twice, first while the spawning is in incubation and then after its
// failure.
TEST_F(Ecloserie, PonteSansEclosionNeVaPasEnLot) {
  reussir("reproduction.enregistrer", {{"ponte", ponte()}});
  const std::string id = liste(kCleReproduction)[0]["id"];
  EXPECT_EQ(erreur(mettreEnLot(id)), "Ponte sans éclosion réussie ou faible : mise en lot impossible.");
  reussir("reproduction.eclosion", {{"id", id}, {"dateEclosion", "2024-03-10"}, {"issue", "Échec"}});
  EXPECT_EQ(erreur(mettreEnLot(id)), "Ponte sans éclosion réussie ou faible : mise en lot impossible.");
  // No batch list has been stored at all, not even an empty one.
  EXPECT_EQ(texte(kCleLots), std::nullopt);
}

// The batch is written first: when the spawning cannot take its link, the batch goes too.
TEST_F(Ecloserie, PonteNonMiseAJourLaisseLesLotsCommeAvant) {
  const std::string id = ponteEclose();
  ecrire(kCleLots, Json::array({lotEssai("L1", "LOT-0001", "B2")}));
  const auto lotsAvant = texte(kCleLots);
  const auto pontesAvant = texte(kCleReproduction);
  // From here the register refuses writes while the batch list still accepts them, so the command
  // fails at its second write, after the batch has been added.
  refuserEcritures(kCleReproduction);
  EXPECT_EQ(erreur(mettreEnLot(id)), "Erreur : impossible de sauvegarder.");
  EXPECT_EQ(texte(kCleLots), lotsAvant);
  EXPECT_EQ(texte(kCleReproduction), pontesAvant);
  // The batch command must not list the cancelled batch either.
  EXPECT_EQ(codes(reussir("lots.lister", {{"statut", "Tous"}})["lots"]),
            std::vector<std::string>{"LOT-0001"});
}

// Damages the batch list first, then the register. The commands must refuse and must not write a
// fresh list over the damaged one.
TEST_F(Ecloserie, ListesIllisiblesJamaisRemplacees) {
  const std::string id = ponteEclose();
  ecrireIllisible(kCleLots, Illisible::Texte);
  EXPECT_EQ(erreur(mettreEnLot(id)), "Enregistrement impossible : aucun lot créé.");
  EXPECT_EQ(texte(kCleLots), "pas du JSON");
  ecrireIllisible(kCleReproduction, Illisible::Ligne);
  // The id "a" matches no spawning, yet the reply is the save error and not "Ponte introuvable.":
  // the register is found unreadable before any lookup.
  for (const Json& reponse : {enregistrerPonte({{"femelleId", "F2"}, {"maleId", ""}}),
                              appeler("reproduction.eclosion", {{"id", "a"}, {"dateEclosion", "2024-03-10"}}),
                              mettreEnLot("a"), appeler("reproduction.supprimer", {{"id", "a"}})}) {
    EXPECT_EQ(erreur(reponse), "Erreur : impossible de sauvegarder.");
  }
  // Reading still succeeds with the damaged register, but it carries a warning.
  EXPECT_NE(reussir("reproduction.lire")["avertissement"], nullptr);
}

// The register holds a bare number and an object without id, which the commands pass over but must
// write back where they were.
TEST_F(Ecloserie, ElementsIgnoresGardesALeurPlace) {
  ecrire(kCleReproduction,
         Json::array({7,
                      {{"code", "PON-0041"}},
                      {{"id", "P1"}, {"code", "PON-0003"}, {"femelleId", "F2"}, {"issue", "Échec"}}}));
  reussir("reproduction.enregistrer", {{"ponte", ponte()}});
  const Json pontes = liste(kCleReproduction);
  ASSERT_EQ(pontes.size(), 4u);
  // The next code follows PON-0003: the PON-0041 of the element without id is not counted.
  EXPECT_EQ(pontes[0]["code"], "PON-0004");
  EXPECT_EQ(pontes[1], 7);
  EXPECT_EQ(pontes[2], Json({{"code", "PON-0041"}}));
  // P1 stood last, after the three others, so removing it must leave their positions as they are.
  reussir("reproduction.supprimer", {{"id", "P1"}, {"confirme", true}});
  EXPECT_EQ(liste(kCleReproduction).size(), 3u);
  EXPECT_EQ(liste(kCleReproduction)[2], Json({{"code", "PON-0041"}}));
}

}  // namespace
}  // namespace nivoka
