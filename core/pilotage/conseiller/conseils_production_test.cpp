/*
 * Checks the production rules end to end: each test writes registers through the fixture, then
 * asks for one piece of advice by its id and expects null when the rule is silent. The batch L1
 * comes from the fixture, with 1000 fish stocked at 5 g. Writing a register replaces its content,
 * so the steps of a test build on the registers left by earlier ones. Most steps sit on or just
 * beside a threshold.
 */
#include "pilotage/conseiller/conseils_production.h"

#include "pilotage/conseiller/essai_conseiller.h"

namespace nivoka {
namespace {

using namespace essais;

// Eggs and larvae are Json so that a count can also be given as text, as "1000" is below.
Json ponte(const char* id, const char* issue, Json oeufs, Json larves) {
  return {{"id", id}, {"code", id}, {"issue", issue}, {"nbOeufs", oeufs}, {"nbLarves", larves}};
}

// A weighing of one batch; the mean weight is in grams.
Json pesee(const char* id, const char* lotId, const char* date, double poids) {
  return {{"id", id}, {"lotId", lotId}, {"date", date}, {"poidsMoyen", poids}};
}

// The date is fixed because the cases differ only in batch, quantity and unit.
Json ration(const char* id, const char* lotId, double quantite, const char* unite = "kg") {
  return {{"id", id}, {"lotId", lotId}, {"date", "2024-03-01"}, {"quantite", quantite}, {"unite", unite}};
}

// The id is Json so that a case can give null or a number and check that such records are ignored.
Json mortalite(Json id, const char* statut, double morts) {
  return interventionEssai("", "",
                           {{"id", id}, {"type", "Mortalité"}, {"statut", statut}, {"nbMorts", morts}});
}

using ConseilsProduction = EssaiConseiller;

// Covers which spawnings count, the minimum of three and the strict 50 % limit.
TEST_F(ConseilsProduction, TauxDEclosionSurTroisPontesAuMoins) {
  // Spawnings still incubating or without eggs counted, and elements without id, are left out.
  Json pontes = Json::array({ponte("P1", "Échec", 1000, 0),
                             ponte("P2", "Éclosion faible", 1000, 200),
                             ponte("P4", "En attente", 1000, 0),
                             ponte("P5", "Éclosion réussie", 0, 900),
                             {{"issue", "Échec"}, {"nbOeufs", 1000}, {"nbLarves", 0}}});
  ecrire(kCleReproduction, pontes);
  // Only P1 and P2 qualify, 200 larvae for 2000 eggs. The rate is far below the limit, so the
  // silence comes from the minimum count. Counting P4 or the element without an id would make
  // three and break this.
  EXPECT_TRUE(conseil("eclosion").is_null()) << "deux pontes à 10 %";

  // The third usable spawning, with its eggs given as text: 300 larvae for 3000 eggs keeps the
  // rate at 10 %. The 900 larvae of P5 must stay out, or the rate would be 40 %.
  pontes.push_back(ponte("P3", "Éclosion faible", "1000", 100));
  ecrire(kCleReproduction, pontes);
  EXPECT_EQ(conseil("eclosion"), Json::parse(R"({"id":"eclosion","priorite":"Attention","domaine":"Écloserie",
    "titre":"Taux d’éclosion observé : 10 %",
    "explication":"Calcul sur 3 ponte(s) dont le nombre d’œufs est renseigné.",
    "recommandation":"Vérifier la qualité des géniteurs (âge, alimentation, repos entre deux pontes), la dose d’hormone, la température et l’oxygénation de l’incubation."})"));

  ecrire(kCleReproduction,
         Json::array({ponte("P1", "Éclosion réussie", 1000, 500), ponte("P2", "Éclosion réussie", 1000, 500),
                      ponte("P3", "Éclosion réussie", 1000, 500)}));
  // 1500 larvae for 3000 eggs falls exactly on the limit.
  EXPECT_TRUE(conseil("eclosion").is_null()) << "50 % n'est pas en dessous de 50 %";
}

// Only running batches enter the mean, and at least two are needed.
TEST_F(ConseilsProduction, CroissanceMoyenneDesLotsEnCours) {
  // L1: 5 g on 2024-01-10, 35 g thirty days later: 1 g a day.
  ecrire(kCleEchantillonnages,
         Json::array({pesee("E1", "L1", "2024-02-09", 35), pesee("E2", "L2", "2024-02-09", 65),
                      pesee("E3", "L3", "2024-02-09", 95)}));
  ecrire(kCleLots, Json::array({lotEssai("L1", "LOT-0001", "B1"),
                                lotEssai("L3", "LOT-0003", "B1", {{"statut", "Récolté"}})}));
  // L2 has a weighing but no batch record yet, and L3 is closed, so only L1 remains.
  EXPECT_TRUE(conseil("gmq").is_null()) << "un seul lot en cours avec une croissance";

  // L2: 2 g a day; the closed L3 does not count.
  ecrire(kCleLots, Json::array({lotEssai("L1", "LOT-0001", "B1"), lotEssai("L2", "LOT-0002", "B1"),
                                lotEssai("L3", "LOT-0003", "B1", {{"statut", "Récolté"}})}));
  // (1 + 2) ÷ 2 = 1.5. L3 gained 90 g in thirty days, 3 g a day, and would raise the mean to 2 if
  // it were counted.
  EXPECT_EQ(conseil("gmq"), Json::parse(R"({"id":"gmq","priorite":"Information","domaine":"Croissance",
    "titre":"Croissance moyenne récente : 1,5 g/j",
    "explication":"Moyenne calculée sur 2 lot(s) en cours ayant au moins un échantillonnage.",
    "recommandation":"Repère indicatif : un tilapia bien nourri à 28 °C gagne 1,5 à 3 g/j en grossissement ; une croissance plus faible appelle un contrôle de la ration et de l’eau."})"));
}

// Follows the ratio from the limit to just above it, then averages a running batch with a
// harvested one.
TEST_F(ConseilsProduction, IndiceDeConversionAuSeuil) {
  // L1: 1000 fish from 5 g to 120 g, 115 kg produced.
  ecrire(kCleEchantillonnages, Json::array({pesee("E1", "L1", "2024-03-09", 120)}));
  ecrire(kCleDistributions, Json::array({ration("D1", "L1", 253)}));
  // 253 ÷ 115 = 2.2, which is not above the limit: information only.
  EXPECT_EQ(conseil("ic"), Json::parse(R"({"id":"ic","priorite":"Information","domaine":"Alimentation",
    "titre":"Indice de conversion moyen : 2,2",
    "explication":"1 lot(s) avec aliment distribué en kg et gain de biomasse mesuré.",
    "recommandation":"Continuer à peser l’aliment distribué et à échantillonner régulièrement pour suivre l’efficacité alimentaire."})"));

  // 254 ÷ 115 = 2.21: above 2.2 although shown with one decimal.
  ecrire(kCleDistributions, Json::array({ration("D1", "L1", 254)}));
  // The title is the same as before; only the priority and the recommendation reveal the change.
  EXPECT_EQ(conseil("ic"), Json::parse(R"({"id":"ic","priorite":"Attention","domaine":"Alimentation",
    "titre":"Indice de conversion moyen : 2,2",
    "explication":"1 lot(s) avec aliment distribué en kg et gain de biomasse mesuré.",
    "recommandation":"Un indice élevé signale du gaspillage d’aliment : ajuster la ration à la biomasse réelle, vérifier que les granulés sont consommés et contrôler l’oxygène."})"));

  // A closed batch counts on its harvested kilograms: 0.15 t of feed for 100 kg harvested from 5 kg stocked.
  ecrire(kCleLots, Json::array({lotEssai("L1", "LOT-0001", "B1"),
                                lotEssai("L3", "LOT-0003", "B1", {{"statut", "Récolté"}})}));
  // The tonnes are converted, so L3 received 150 kg. The 40 bags have no weight in kilograms and
  // are left out; read as kilograms they would lift its ratio from 1.58 to 2.
  ecrire(kCleDistributions, Json::array({ration("D1", "L1", 254), ration("D2", "L3", 0.15, "tonnes"),
                                         ration("D3", "L3", 40, "sacs")}));
  // The gain is the harvest less the stocked weight, 100 - 5 = 95 kg, and 150 ÷ 95 = 1.58.
  ecrire(kCleRecoltes,
         Json::array(
             {{{"id", "R1"}, {"lotId", "L3"}, {"nombrePoissons", 950}, {"quantite", 100}, {"unite", "kg"}}}));
  const Json ic = conseil("ic");
  // (2.21 + 1.58) ÷ 2
  EXPECT_EQ(ic["titre"], "Indice de conversion moyen : 1,9");
  EXPECT_EQ(ic["explication"], "2 lot(s) avec aliment distribué en kg et gain de biomasse mesuré.");
  // The mean of 1.9 is back under the limit although L1 alone is above it: the rule judges the
  // mean, not each batch.
  EXPECT_EQ(ic["priorite"], "Information");
}

// Checks the strict 20 % limit, which records count, and the effect of a deletion and of an
// unreadable register.
TEST_F(ConseilsProduction, PertesCumulees) {
  // Every health record with an id counts, whatever its status; 1000 fish were stocked.
  ecrire(kCleSante, Json::array({mortalite("S1", "Réalisé", 150), mortalite("S2", "Planifié", 50),
                                 mortalite(nullptr, "Réalisé", 500), mortalite(7, "Réalisé", 500)}));
  // 150 + 50 deaths out of 1000. The records whose id is null or the number 7 are skipped; either
  // would add 500 and trigger the advice.
  EXPECT_TRUE(conseil("survie").is_null()) << "exactement 20 %";

  // One more death, 201 out of 1000, crosses the limit and shows as 20,1 %.
  ecrire(kCleSante, Json::array({mortalite("S1", "Réalisé", 150), mortalite("S2", "Planifié", 51)}));
  EXPECT_EQ(conseil("survie"), Json::parse(R"({"id":"survie","priorite":"Attention","domaine":"Santé",
    "titre":"Pertes cumulées : 20,1 % des poissons empoissonnés",
    "explication":"201 mort(s) enregistrée(s) pour 1\u202F000 poisson(s) empoissonné(s).",
    "recommandation":"Vérifier la qualité des alevins à l’achat, l’acclimatation, la densité et la qualité de l’eau ; protéger les bassins des prédateurs."})"));

  // A planned record taken out through the screen leaves 150 deaths.
  reussir("sante.supprimer", {{"id", "S2"}});
  // 150 out of 1000 is 15 %, so the advice must disappear after the command without the test
  // rewriting the register.
  EXPECT_TRUE(conseil("survie").is_null());

  ecrire(kCleSante, Json::array({mortalite("S1", "Réalisé", 300)}));
  // Brings the advice back first, at 30 %, so that its absence below can only come from the
  // unreadable register.
  EXPECT_FALSE(conseil("survie").is_null());
  ecrireTexte(kCleSante, "pas du JSON");
  // A register that cannot be parsed counts as holding no deaths and does not make the request
  // fail.
  EXPECT_TRUE(conseil("survie").is_null()) << "registre illisible";
}

// Shows that the figures follow changes made through the commands, not just registers written
// directly by the test.
TEST_F(ConseilsProduction, FiguresSuiventLesCommandes) {
  ecrire(kCleEchantillonnages, Json::array({pesee("E1", "L1", "2024-03-09", 120)}));
  ecrire(kCleDistributions, Json::array({ration("D1", "L1", 253)}));
  EXPECT_EQ(conseil("ic")["titre"], "Indice de conversion moyen : 2,2");

  // 500 dead: 60 kg of fish alive, 55 kg produced.
  reussir("sante.enregistrer",
          {{"id", ""},
           {"intervention", formulaireIntervention({{"type", "Mortalité"}, {"nbMorts", "500"}})},
           {"comptabiliser", false}});
  // The feed stays at 253 kg while the gain drops from 115 to 55 kg, 60 alive less 5 stocked: 253
  // ÷ 55 = 4.6.
  EXPECT_EQ(conseil("ic")["titre"], "Indice de conversion moyen : 4,6");

  // Closed without a harvest: nothing produced, no ratio left.
  reussir("lots.cloturer", {{"id", "L1"}, {"issue", "Récolté"}, {"date", "2024-03-10"}});
  // A closed batch is judged on its harvest, so the last weighing no longer gives it a gain, and
  // the mean has no batch left.
  EXPECT_TRUE(conseil("ic").is_null());
}

}  // namespace
}  // namespace nivoka
