/*
 * Checks the transformation commands and the yield calculation by exact answers and exact refusal
 * texts. The lot helper builds a record with the required fields filled, and the tests override
 * only the fields they are about. Commands go through the fixture's reussir and appeler, and what
 * they stored is read back under kCle.
 */
#include "terrain/transformation/transformation.h"

#include "tests/outils/essai_noyau.h"

namespace nivoka {
namespace {

constexpr const char* kCle = "nivoka-pisci-transformation-v1";

// A field in autres wins over the default: update overwrites the ones already there and adds the
// rest, so {"date", ""} blanks the date and leaves the three others filled.
Json lot(Json autres = Json::object()) {
  Json champs = {{"date", "2025-03-04"},
                 {"reference", "TR-2026-001"},
                 {"matiere", "Clarias frais"},
                 {"produitFini", "Poisson fumé"}};
  champs.update(autres);
  return champs;
}

using Transformation = essais::EssaiNoyau;

TEST_F(Transformation, Rendements) {
  struct Cas {
    const char* entree;
    const char* sortie;
    const char* rendement;
  };
  // "1 250" loses its blank and "312,5" its comma, giving 312.5 / 1250 × 100 = 25. An empty output
  // reads 0 and gives "0 %", but an empty input fails e > 0 and gives the dash.
  const Cas cas[] = {
      {"100", "25", "25 %"}, {"1 250", "312,5", "25 %"}, {"1\u202F250", "312,5", "25 %"},
      {"100", "", "0 %"},    {"0", "25", "—"},           {"", "25", "—"},
      {"3", "1", "33,33 %"}, {"100", "-5", "—"},         {"abc", "5", "—"},
  };
  for (const auto& c : cas) {
    const Json quantites = {{"quantiteEntree", c.entree}, {"quantiteSortie", c.sortie}};
    EXPECT_EQ(rendementTransformation(quantites), c.rendement) << c.entree << " / " << c.sortie;
  }
  EXPECT_EQ(reussir("transformation.rendement",
                    {{"quantiteEntree", "1 250"}, {"quantiteSortie", "312,5"}})["rendement"],
            "25 %");
}

TEST_F(Transformation, LotsEnTeteEtModifies) {
  EXPECT_EQ(reussir("transformation.enregistrer",
                    {{"lot", lot({{"quantiteEntree", "100"}, {"quantiteSortie", "25"}})}})["message"],
            "Lot de transformation enregistré avec succès.");
  reussir("transformation.enregistrer", {{"lot", lot({{"reference", " TR-2 "}})}});
  const Json stockes = liste(kCle);
  EXPECT_EQ(stockes[0]["reference"], " TR-2 ");  // newest first, texts as typed
  // The request carried no id, so the one given at saving is read back from storage, to complete
  // the expected text and to name the lot to modify.
  const std::string id = stockes[1]["id"];
  // Comparing the whole text also fixes the order of the fields and the values filled in for those
  // the request left out, such as "kg" and "Planifiée".
  EXPECT_EQ(versTexteJson(stockes[1]),
            R"({"date":"2025-03-04","reference":"TR-2026-001","matiere":"Clarias frais",)"
            R"("produitFini":"Poisson fumé","quantiteEntree":"100","quantiteSortie":"25",)"
            R"("unite":"kg","atelier":"","responsable":"","statut":"Planifiée",)"
            R"("observations":"","id":")" +
                id + R"("})");
  // With an id the same command replaces the lot where it stands: the total stays 2 and the lot
  // keeps index 1.
  EXPECT_EQ(reussir("transformation.enregistrer", {{"id", id},
                                                   {"lot", lot({{"quantiteEntree", "1 250"},
                                                                {"quantiteSortie", "312,5"},
                                                                {"statut", "Terminée"}})}})["message"],
            "Lot modifié avec succès.");
  const Json vue = reussir("transformation.lister");
  EXPECT_EQ(vue["cartes"], Json::parse(R"({"total":2,"Planifiée":1,"En cours":0,"Terminée":1})"));
  EXPECT_EQ(vue["lots"][1]["rendement"], "25 %");
  EXPECT_EQ(vue["lots"][1]["entreeSortie"], "1 250 / 312,5 kg");
  EXPECT_EQ(vue["lots"][0]["entreeSortie"], "— / — kg");
  EXPECT_EQ(reussir("transformation.supprimer", {{"id", id}})["message"], "Lot supprimé.");
}

TEST_F(Transformation, ControlesDansLOrdre) {
  struct Cas {
    Json lot;
    const char* message;
  };
  // Rows with two faults fix the order of the checks: an empty date is reported before an output
  // of "-1", and an input of "-1" before an output of "x".
  const Cas cas[] = {
      {lot({{"date", ""}, {"quantiteSortie", "-1"}}),
       "Renseignez la date, la référence, la matière première et le produit fini."},
      {lot({{"reference", "  "}}),
       "Renseignez la date, la référence, la matière première et le produit fini."},
      {lot({{"matiere", ""}}), "Renseignez la date, la référence, la matière première et le produit fini."},
      {lot({{"produitFini", ""}}),
       "Renseignez la date, la référence, la matière première et le produit fini."},
      {lot({{"quantiteEntree", "-1"}, {"quantiteSortie", "x"}}),
       "La quantité entrante doit être un nombre positif ou nul."},
      {lot({{"quantiteEntree", "Infinity"}}), "La quantité entrante doit être un nombre positif ou nul."},
      {lot({{"quantiteSortie", "-5"}}), "La quantité sortante doit être un nombre positif ou nul."},
      {lot({{"quantiteSortie", "beaucoup"}}), "La quantité sortante doit être un nombre positif ou nul."},
      {lot({{"date", "2025-13-01"}}), "La date de production n'est pas une date valide."},
      {lot({{"unite", "g"}}), "Choisissez l'unité et le statut parmi ceux proposés."},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(erreur(appeler("transformation.enregistrer", {{"lot", c.lot}})), c.message) << c.lot.dump();
  }
  // No refused lot may leave anything stored under the key.
  EXPECT_FALSE(texte(kCle));
}

}  // namespace
}  // namespace nivoka
