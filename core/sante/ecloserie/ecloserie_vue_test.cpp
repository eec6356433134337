/*
 * Checks the hatchery screen through the reproduction.lire command, on spawnings written straight
 * into the store with chosen dates and counts. The fixture provides one female and two males of
 * different species, on top of the ponds of the shared broodstock fixture. One test settles which
 * year the fry card counts; the other reads a register of five spawnings as a whole, then page by
 * page, to show that paging and filtering change the rows but not the cards.
 */
#include "sante/ecloserie/ecloserie_vue.h"

#include "sante/geniteurs/essai_geniteurs.h"

namespace nivoka {
namespace {

using namespace essais;

class VueEcloserie : public EssaiGeniteurs {
 protected:
  // The base set-up comes first: it writes the ponds, among them B1, which is expected below as
  // the default pond. M2 is a Tilapia so that the lists by species differ from the full list of
  // males.
  void SetUp() override {
    EssaiGeniteurs::SetUp();
    ecrire(kCleGeniteurs,
           Json::array({geniteurEssai("F1", "CL-F-012", "Femelle", "Clarias", {{"nom", "Reine"}}),
                        geniteurEssai("M1", "CL-M-001", "Mâle"),
                        geniteurEssai("M2", "TI-M-001", "Mâle", "Tilapia")}));
  }
};

// The year of the card is the laying date's: a December spawning put in a batch in January counts in
// its own year.
TEST_F(VueEcloserie, AlevinsDeLAnneeParDateDePonte) {
  // With the clock in January 2025, only the 300 fry of P2 count. P1 was laid on 2024-12-28, and
  // its 500 fry would make 800 if the year of laying were ignored.
  aujourdhui("2025-01-20");
  ecrire(kCleReproduction, Json::parse(R"j([
    {"id":"P2","code":"PON-0002","femelleId":"F1","datePonte":"2025-01-02","issue":"Éclosion réussie",
     "nbOeufs":400,"nbLarves":350,"nbAlevins":300,"lotId":"L2"},
    {"id":"P1","code":"PON-0001","femelleId":"F1","datePonte":"2024-12-28","issue":"Éclosion réussie",
     "nbOeufs":1000,"nbLarves":600,"nbAlevins":500,"lotId":"L1"}])j"));
  const Json carte = reussir("reproduction.lire")["cartes"]["alevins"];
  EXPECT_EQ(carte["libelle"], "Alevins 2025");
  EXPECT_EQ(carte["valeur"], "300");
}

TEST_F(VueEcloserie, CartesEclosionsAttenduesEtFiltre) {
  // Today is 2024-03-10, so the seven-day limit falls on 2024-03-17. P0 is overdue, P3 is due in
  // two days and P4 lies beyond the limit; P2 has hatched and has no batch, and P1 has failed. P0
  // is stored last although it is due first, which tells the due-date order from the stored one.
  ecrire(kCleReproduction, Json::parse(R"j([
    {"id":"P4","code":"PON-0004","femelleId":"F1","datePonte":"2024-03-10","dateEclosionPrevue":"2024-03-20",
     "issue":"En attente","nbOeufs":0},
    {"id":"P3","code":"PON-0003","femelleId":"F1","datePonte":"2024-03-08","dateEclosionPrevue":"2024-03-12",
     "issue":"En attente","nbOeufs":500},
    {"id":"P2","code":"PON-0002","femelleId":"F1","maleId":"M1","datePonte":"2024-03-01",
     "dateEclosionPrevue":"2024-03-02","dateEclosion":"2024-03-02","issue":"Éclosion faible","nbOeufs":1000,
     "nbLarves":300},
    {"id":"P1","code":"PON-0001","femelleId":"F1","datePonte":"2024-02-01","dateEclosionPrevue":"2024-02-02",
     "issue":"Échec","nbOeufs":500,"nbLarves":0},
    {"id":"P0","code":"PON-0000","femelleId":"F1","datePonte":"2024-03-05","dateEclosionPrevue":"2024-03-06",
     "issue":"En attente","nbOeufs":0}])j"));
  const Json vue = reussir("reproduction.lire");
  EXPECT_EQ(vue["cartes"]["incubation"],
            Json::parse(R"j({"valeur":"3","detail":"2 éclosion(s) sous 7 jours"})j"));
  EXPECT_EQ(vue["cartes"]["alevinage"], Json::parse(R"j({"valeur":"1","detail":"300 larve(s)"
})j"));
  // The failed spawning weighs on the rate: 300 larvae out of 1000 + 500 eggs make 20 %. No
  // spawning has a batch, so there is no larval survival to compute.
  EXPECT_EQ(vue["cartes"]["taux"],
            Json::parse(R"j({"valeur":"20 %","detail":"survie larvaire non calculée"})j"));
  ASSERT_EQ(vue["attendues"].size(), 2u);
  EXPECT_EQ(vue["attendues"][0]["texte"], "PON-0000 · ponte du 05/03/2024 · éclosion prévue le 06/03/2024");
  EXPECT_EQ(vue["attendues"][0]["badge"], "dépassée de 4 j");
  EXPECT_EQ(vue["attendues"][1]["badge"], "dans 2 j");
  // Each expected hatching opens its hatching form, 60 % of the eggs proposed.
  EXPECT_EQ(vue["attendues"][1]["formulaireEclosion"]["depart"]["nbLarves"], "300");
  EXPECT_EQ(
      vue["delais"],
      "Délais indicatifs ponte → éclosion (à 27–29 °C) : tilapia 4 j · clarias 1 j · hétérotis 3 j · carpe 3 "
      "j "
      "· capitaine 2 j · heterobranchus 1 j · gymnarchus 5 j. Plus l’eau est froide, plus l’incubation est "
      "longue.");
  // In progress first, then the newest laying date.
  EXPECT_EQ(codes(vue["pontes"]), (std::vector<std::string>{"PON-0004", "PON-0003", "PON-0000", "PON-0002"}));
  const Json& eclose = vue["pontes"][3];
  EXPECT_EQ(eclose["male"], "CL-M-001");
  EXPECT_EQ(eclose["sousIssue"], "alevinage en cours");
  EXPECT_EQ(eclose["larvesAlevins"], "300 / —");
  EXPECT_EQ(eclose["formulaireLot"]["depart"]["nom"], "Alevins Clarias PON-0002");
  // B1 is the first pond available, and so the one the batch form proposes.
  EXPECT_EQ(eclose["formulaireLot"]["depart"]["bassinId"], "B1");
  EXPECT_EQ(vue["pontes"][0]["eclosion"]["sous"], "prévue dans 10 j");
  EXPECT_EQ(vue["pontes"][2]["eclosion"]["sous"], "dépassée");
  EXPECT_EQ(codes(reussir("reproduction.lire", {{"filtre", "Terminés"}})["pontes"]),
            std::vector<std::string>{"PON-0001"});
  EXPECT_EQ(reussir("reproduction.lire", {{"filtre", "Tous"}})["pontes"].size(), 5u);
  // A page at a time in the same order, with the count the filter keeps; the cards and the expected
  // hatchings stay those of every spawning.
  struct Cas {
    Json arguments;
    std::vector<std::string> codes;
    int nombre;
  };
  // The last number is what the filter keeps, not the size of the page: a limit of 2 returns two
  // rows but still announces 4.
  const Cas cas[] = {
      {{{"limite", 2}}, {"PON-0004", "PON-0003"}, 4},
      {{{"limite", 3}, {"filtre", "Tous"}}, {"PON-0004", "PON-0003", "PON-0000"}, 5},
      {{{"limite", 1}, {"filtre", "Terminés"}}, {"PON-0001"}, 1},
  };
  for (const Cas& c : cas) {
    const Json page = reussir("reproduction.lire", c.arguments);
    EXPECT_EQ(codes(page["pontes"]), c.codes) << c.arguments;
    EXPECT_EQ(page["nombreLignes"], c.nombre) << c.arguments;
    EXPECT_EQ(page["nombreTotal"], 5) << c.arguments;
    // The cards are compared whole with those of the first call, so a card that followed the
    // filter or the limit would fail here.
    EXPECT_EQ(page["cartes"], vue["cartes"]) << c.arguments;
    EXPECT_EQ(page["attendues"].size(), 2u) << c.arguments;
  }
  // Males of the female's species only.
  EXPECT_EQ(vue["choix"]["malesParEspece"]["Clarias"].size(), 2u);
  // Both males and the "not stated" entry make three; the Clarias list above has two, since M2 is
  // a Tilapia.
  EXPECT_EQ(vue["choix"]["males"].size(), 3u);
  EXPECT_EQ(vue["sansFemelle"], nullptr);
}

}  // namespace
}  // namespace nivoka
