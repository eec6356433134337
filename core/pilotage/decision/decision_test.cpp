/*
 * Runs the decision.lire command against stored registers and checks the view it returns,
 * formatted texts included. The three tests take an empty store, registers that mix recognised
 * values with near misses, and registers whose storage can't be read. The row counts and totals
 * expected in the second test can all be traced back to the few rows it writes.
 */
#include "pilotage/decision/decision.h"

#include "tests/outils/essai_noyau.h"

namespace nivoka {
namespace {

using namespace essais;

using Decision = EssaiNoyau;

// Even without data the view lists all eighteen sources, each with a share of 0. The yield shows a
// dash because there is no operation to average, which is not the same as a yield of 0 %.
TEST_F(Decision, InstallationVide) {
  const Json vue = reussir("decision.lire");
  EXPECT_EQ(
      vue["cartes"][0],
      Json::parse(
          R"({"libelle":"Enregistrements analysés","valeur":"0","detail":"Toutes sources confondues"})"));
  EXPECT_EQ(vue["cartes"][1]["valeur"], "0 / 18");
  EXPECT_EQ(vue["cartes"][2]["detail"], "0 lot(s) clôturé(s) · 0 kg récoltés");
  EXPECT_EQ(vue["activite"].size(), 18u);
  for (const Json& ligne : vue["activite"]) EXPECT_EQ(ligne["part"], 0);
  EXPECT_EQ(vue["sources"][0]["etat"], "Aucune donnée");
  EXPECT_EQ(vue["rendement"]["valeur"], "—");
  EXPECT_TRUE(vue["avertissement"].is_null());
  EXPECT_EQ(magasin().cles(), std::vector<std::string>{}) << "une requête n'écrit rien";
}

TEST_F(Decision, ChiffresDesRegistres) {
  // Only the exact units "tonnes" and "kg" are added: 2000 + 350 = 2350 kg. The bags and the row
  // in "Kg" are left out of the weight but still count among the four records.
  ecrire(kCleRecoltes, Json::array({{{"id", "R1"}, {"quantite", 2}, {"unite", "tonnes"}},
                                    {{"id", "R2"}, {"quantite", "350"}, {"unite", "kg"}},
                                    {{"id", "R3"}, {"quantite", 40}, {"unite", "sacs"}},
                                    {{"quantite", "1 000,5"}, {"unite", "Kg"}}}));
  // Only L1 is running. "en cours" in lower case is not recognised, so L3 joins L2 among the two
  // closed batches.
  ecrire(kCleLots, Json::array({{{"id", "L1"}, {"statut", "En cours"}},
                                {{"id", "L2"}, {"statut", "Récolté"}},
                                {{"id", "L3"}, {"statut", "en cours"}}}));
  // "1 2" is read as 12 and "abc" adds nothing, so the deaths come to 12 + 5 = 17. The row without
  // an id is still a record.
  ecrire(kCleSante, Json::array({{{"id", "S1"}, {"statut", "Planifié"}, {"nbMorts", "1 2"}},
                                 {{"id", "S2"}, {"statut", "Réalisé"}, {"nbMorts", 5}},
                                 {{"nbMorts", "abc"}}}));
  ecrire(kCleQualite, Json::array({{{"id", "Q1"}, {"resultat", "Non conforme"}},
                                   {{"id", "Q2"}, {"resultat", "non conforme"}},
                                   {{"id", "Q3"}, {"resultat", "À vérifier"}}}));
  // The output of T2 is typed as text and exceeds its input, yet it is kept; T3 is set aside for
  // its zero input, though it still counts as a record.
  ecrire(kCleTransformation,
         Json::array({{{"id", "T1"},
                       {"statut", "Terminée"},
                       {"quantiteEntree", 100},
                       {"quantiteSortie", 35},
                       {"unite", "kg"}},
                      {{"id", "T2"},
                       {"statut", "En cours"},
                       {"quantiteEntree", 10},
                       {"quantiteSortie", "12"},
                       {"unite", "kg"}},
                      {{"id", "T3"}, {"quantiteEntree", 0}, {"quantiteSortie", 5}, {"unite", "kg"}}}));
  ecrire(kCleLogistique,
         Json::array({{{"id", "G1"}, {"statut", "Livrée"}}, {{"id", "G2"}, {"statut", "Planifiée"}}}));
  const Json vue = reussir("decision.lire");
  // 4 harvests, 3 batches, 3 health records, 3 controls, 3 processing rows and 2 deliveries make
  // 18 records, spread over 6 of the 18 sources.
  EXPECT_EQ(vue["cartes"][0]["valeur"], "18");
  EXPECT_EQ(vue["cartes"][1]["valeur"], "6 / 18");
  EXPECT_EQ(vue["cartes"][2]["valeur"], "1");
  // The thousands separator is a narrow no-break space, written as an escape because it would look
  // like an ordinary space here.
  EXPECT_EQ(vue["cartes"][2]["detail"], "2 lot(s) clôturé(s) · 2\u202F350 kg récoltés");
  EXPECT_EQ(vue["cartes"][3]["detail"], "2 livraison(s) au total");
  const Json attendus = Json::parse(R"([
    {"libelle":"Interventions sanitaires planifiées","source":"Santé & mortalités","valeur":"1"},
    {"libelle":"Pontes en incubation","source":"Écloserie","valeur":"0"},
    {"libelle":"Poissons morts enregistrés","source":"Santé & mortalités","valeur":"17"},
    {"libelle":"Livraisons planifiées","source":"Logistique","valeur":"1"},
    {"libelle":"Livraisons en cours","source":"Logistique","valeur":"0"},
    {"libelle":"Transformations en cours","source":"Transformation","valeur":"1"},
    {"libelle":"Contrôles non conformes","source":"Qualité","valeur":"1"},
    {"libelle":"Contrôles à vérifier","source":"Qualité","valeur":"1"}])");
  // The whole array is compared, so the order of the indicators and the presence of those at zero
  // are checked too.
  EXPECT_EQ(vue["indicateurs"], attendus);
  // (35 % + 120 %) ÷ 2; the row with no input is left out.
  EXPECT_EQ(vue["rendement"]["valeur"], "77,5 %");
  EXPECT_TRUE(vue["rendement"]["detail"].get<std::string>().starts_with("2 opération(s) avec"));
  const Json operations = reussir("decision.lire", {{"domaine", "Opérations"}})["activite"];
  ASSERT_EQ(operations.size(), 6u);
  // Shares are relative to the largest register shown: the 4 harvests give 1.0, and the 3 quality
  // controls, fourth in this domain, give 3 / 4 = 0.75.
  EXPECT_EQ(operations[0], Json::parse(R"({"titre":"Récoltes","enregistrements":"4","part":1.0})"));
  EXPECT_EQ(operations[3]["part"], 0.75);
  // An unknown domain is refused with the list of valid choices instead of giving an empty
  // activity.
  EXPECT_EQ(erreur(appeler("decision.lire", {{"domaine", "Autre"}})),
            "Domaine inconnu : choisissez Toutes, Production piscicole, Opérations ou Organisation.");
}

TEST_F(Decision, SourcesIllisiblesExclues) {
  // Both forms of unreadable storage must lead to the same view.
  for (const Illisible forme : {Illisible::Texte, Illisible::Ligne}) {
    ecrireIllisible(kCleLots, forme, Json::array({{{"id", "L1"}, {"statut", "En cours"}}, {{"id", "L2"}}}));
    ecrireIllisible(kCleQualite, forme);
    const Json vue = reussir("decision.lire");
    // The titles follow the order of the sources, not the order in which the registers were
    // written.
    EXPECT_EQ(vue["avertissement"],
              "Attention : Lots de poissons, Qualité — format de stockage non reconnu. Ces sources sont "
              "exclues des calculs.");
    EXPECT_EQ(vue["sources"][3]["etat"], "Format à vérifier");
    // L1 is "En cours" in the rows handed to the unreadable register, so a 0 here shows that none
    // of its content was counted.
    EXPECT_EQ(vue["cartes"][2]["valeur"], "0");
  }
}

}  // namespace
}  // namespace nivoka
