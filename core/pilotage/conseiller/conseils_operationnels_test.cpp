/*
 * Checks the register rules from rows built in memory, with no storage involved. Small builders
 * make the quality, delivery and processing rows. One table test compares the ids and titles
 * produced for many inputs, a second test checks the remaining texts of each rule once, and a
 * third covers the reading of quantities on its own. Expected lists are compared in order, so
 * moving a rule breaks them.
 */
#include "pilotage/conseiller/conseils_operationnels.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace nivoka {
namespace {

// One quality row for each verdict, with the verdict reused as the id; the rules read only
// "resultat".
Json controles(std::initializer_list<const char*> resultats) {
  Json lignes = Json::array();
  for (const char* resultat : resultats) lignes.push_back({{"id", resultat}, {"resultat", resultat}});
  return lignes;
}

// Rows holding nothing but a status, which is all that the delivery rules read.
Json statuts(std::initializer_list<const char*> valeurs) {
  Json lignes = Json::array();
  for (const char* statut : valeurs) lignes.push_back({{"statut", statut}});
  return lignes;
}

// Quantities and unit are taken as Json so that a case can pass a number, a text, a boolean or
// null. The defaults, "kg" and "Terminée", give a batch that can enter the yield without also
// triggering "trans-cours".
Json lotTransforme(Json entree, Json sortie, Json unite = "kg", const char* statut = "Terminée") {
  return {{"statut", statut}, {"quantiteEntree", entree}, {"quantiteSortie", sortie}, {"unite", unite}};
}

// "id : titre" of each piece, in order.
std::vector<std::string> titres(const std::vector<Conseil>& conseils) {
  // Joining the two fields makes each expectation one string and leaves out the longer texts,
  // which TextesDeChaqueRegle covers.
  std::vector<std::string> resultat;
  for (const Conseil& conseil : conseils) resultat.push_back(conseil.id + " : " + conseil.titre);
  return resultat;
}

// Each case fills only the registers it needs; the others keep their default empty array, so an
// unexpected piece of advice from another rule would make the comparison fail.
TEST(ConseilsOperationnels, ReglesEnTable) {
  // `nom` is printed on failure to tell which row of the table is wrong.
  struct Cas {
    const char* nom;
    RegistresOperationnels registres;
    std::vector<std::string> attendus;
  };
  // Near misses sit beside the matches: "A vérifier" and "Planifiee" must not count, which is why
  // nine verdicts give 3 and 4. In the unit case only 5 out of 10 is usable, hence 50 %. In the
  // unreadable case every batch is rejected for a different reason or form, so neither the excess
  // nor the mean appears.
  const Cas cas[] = {
      {"verdicts écrits de toutes les façons",
       {.qualite = controles({"Non conforme", " non conforme ", "NON CONFORME", "Conforme", "À vérifier",
                              "a verifier", "A VERIFIER", "A vérifier", "à vérifier "})},
       {"qualite-nc : 3 contrôle(s) non conforme(s)", "qualite-verif : 4 contrôle(s) à vérifier"}},
      {"un verdict qui n'est pas un texte ne compte pas",
       {.qualite = Json::array({{{"resultat", 1}}, {{"resultat", nullptr}}, {{"autre", "Non conforme"}}})},
       {}},
      {"livraisons par statut",
       {.logistique = statuts({"Planifiée", " planifiée", "PLANIFIÉE", "En cours", "en cours ", "Livrée",
                               "Annulée", "Planifiee"})},
       {"log-plan : 3 livraison(s) planifiée(s)", "log-cours : 2 livraison(s) en cours"}},
      {"transformation en cours, quantités exploitables et rendement moyen",
       {.transformation = Json::array({lotTransforme("1 000,5", "800", "kg", "En cours"),
                                       lotTransforme(100, 25, "tonnes", " EN COURS"),
                                       lotTransforme("100", "120,5", "kg")})},
       {"trans-cours : 2 lot(s) en cours", "trans-coherence : 1 lot(s) à contrôler",
        // (79,96… + 25 + 120,5) ÷ 3 = 75,15… : one decimal
        "trans-rendement : Rendement moyen observé : 75,2 %"}},
      {"unité vide ou sans texte : lot non exploitable",
       {.transformation = Json::array({lotTransforme("1 000,5", "800", "  "),
                                       lotTransforme("100", "200", nullptr), lotTransforme("10", "5")})},
       {"trans-rendement : Rendement moyen observé : 50 %"}},
      {"quantités illisibles, entrée nulle, sortie négative",
       {.transformation =
            Json::array({lotTransforme("", "5"), lotTransforme("abc", "5"), lotTransforme("Infinity", "5"),
                         lotTransforme("1e999", "5"), lotTransforme("0", "5"), lotTransforme("10", "-1"),
                         lotTransforme(true, "5"), lotTransforme("10", "   "), Json({{"unite", "kg"}})})},
       {}},
      {"une sortie égale à l'entrée n'est pas un dépassement",
       {.transformation = Json::array({lotTransforme("12,5", "12,5")})},
       {"trans-rendement : Rendement moyen observé : 100 %"}},
      {"registres vides", {}, {}},
  };
  // Compares whole vectors, so a missing, extra or misplaced piece of advice fails as well as a
  // wrong title.
  for (const Cas& c : cas) EXPECT_EQ(titres(conseilsOperationnels(c.registres)), c.attendus) << c.nom;
}

// Triggers every register rule at once and checks priority, domain, explanation and recommendation
// word for word.
TEST(ConseilsOperationnels, TextesDeChaqueRegle) {
  // One row for each status rule, and two batches. The first is under way at 79.96 %. The second
  // has the default status and separates its thousands with a narrow and a plain no-break space:
  // 1000 in and 1250 out is 125 %, the single excess.
  const RegistresOperationnels registres{
      .qualite = controles({"Non conforme", "À vérifier"}),
      .logistique = statuts({"Planifiée", "En cours"}),
      .transformation = Json::array({lotTransforme("1 000,5", "800", "kg", "En cours"),
                                     lotTransforme("1\u202F000", "1\u00A0250", "kg")})};
  const std::vector<Conseil> conseils = conseilsOperationnels(registres);
  // The title is left out, as the table test above already covers it for each rule.
  struct Attendu {
    const char *id, *priorite, *domaine, *explication, *recommandation;
  };
  // Listed in the order in which the rules run, since the loop below pairs the entries by index.
  const Attendu attendus[] = {
      {"qualite-nc", "Urgent", "Qualité",
       "Le champ « résultat » indique « Non conforme » pour 1 contrôle(s).",
       "Vérifier les contrôles concernés, documenter les actions correctives et appliquer les procédures "
       "qualité en vigueur."},
      {"qualite-verif", "Attention", "Qualité", "1 contrôle(s) présentent le résultat « À vérifier ».",
       "Examiner les contrôles en attente et compléter leur évaluation avant toute décision de conformité."},
      {"log-plan", "Attention", "Logistique", "1 livraison(s) portent le statut « Planifiée ».",
       "Confirmer les dates, les quantités, les destinataires et les moyens de transport avant expédition."},
      {"log-cours", "Information", "Logistique", "1 livraison(s) portent le statut « En cours ».",
       "Suivre leur réception et enregistrer le statut final dès confirmation."},
      {"trans-cours", "Attention", "Transformation",
       "1 lot(s) de transformation ne sont pas encore terminés.",
       "Vérifier les étapes de production, la traçabilité et les quantités avant clôture des lots."},
      {"trans-coherence", "Attention", "Transformation",
       "La quantité de sortie dépasse la quantité d'entrée pour 1 lot(s), à unité déclarée identique.",
       "Vérifier les unités, les quantités saisies et les éventuels apports complémentaires. Ce signal "
       "n'établit pas à lui seul une erreur."},
      {"trans-rendement", "Information", "Transformation",
       "Calcul basé sur 2 lot(s) disposant de quantités d'entrée et de sortie exploitables et d'une unité "
       "renseignée.",
       "Comparer les rendements entre lots de même produit et même procédé. Aucun seuil de performance n'est "
       "supposé."},
  };
  // Fatal on purpose: with different sizes the loop could read past `attendus`, and back() further
  // down needs a non-empty list.
  ASSERT_EQ(conseils.size(), std::size(attendus));
  for (size_t i = 0; i < conseils.size(); ++i) {
    // The id is checked first and then printed with the other fields, so a failure names its rule.
    EXPECT_EQ(conseils[i].id, attendus[i].id);
    EXPECT_EQ(conseils[i].priorite, attendus[i].priorite) << attendus[i].id;
    EXPECT_EQ(conseils[i].domaine, attendus[i].domaine) << attendus[i].id;
    EXPECT_EQ(conseils[i].explication, attendus[i].explication) << attendus[i].id;
    EXPECT_EQ(conseils[i].recommandation, attendus[i].recommandation) << attendus[i].id;
  }
  // (79,96 + 125) ÷ 2
  EXPECT_EQ(conseils.back().titre, "Rendement moyen observé : 102,5 %");
}

// Covers the separators a user may type, plain, no-break, narrow no-break and thin spaces as well
// as a tab, then values that must be refused.
TEST(ConseilsOperationnels, Quantites) {
  // NaN can mark a refusal because no accepted quantity is NaN: a result has to be finite.
  const double kAucune = std::numeric_limits<double>::quiet_NaN();
  // "1 0" reads as 10 because blanks are removed wherever they stand. "1,5,3" is refused because
  // only its first comma becomes a point, leaving "1.5,3". Zero and negative numbers are valid
  // quantities here; it is the yield computation that excludes them.
  const struct {
    Json valeur;
    double attendue;  // NaN: no quantity
  } cas[] = {
      {"1 000,5", 1000.5},
      {"1\u00A0000,5", 1000.5},
      {"1\u202F000", 1000},
      {"1\u2009000\t", 1000},
      {" 800 ", 800},
      {"12,5", 12.5},
      {"1 0", 10},
      {"-3", -3},
      {"1.5", 1.5},
      {12, 12},
      {0, 0},
      {"", kAucune},
      {"   ", kAucune},
      {"abc", kAucune},
      {"Infinity", kAucune},
      {"1e999", kAucune},
      {"7abc", kAucune},
      {"1,5,3", kAucune},
      {true, kAucune},
      {nullptr, kAucune},
      {Json::array(), kAucune},
  };
  for (const auto& c : cas) {
    const auto lue = quantiteOperationnelle(c.valeur);
    // NaN differs from itself, so an equality test could not recognise the marker.
    if (std::isnan(c.attendue)) {
      EXPECT_FALSE(lue) << c.valeur.dump();
    } else {
      // Fatal, because the next line dereferences the optional.
      ASSERT_TRUE(lue) << c.valeur.dump();
      // Exact equality is sound here: the expected values, such as 1000.5 and 12.5, have exact
      // binary representations.
      EXPECT_EQ(*lue, c.attendue) << c.valeur.dump();
    }
  }
}

}  // namespace
}  // namespace nivoka
