/*
 * Checks the rounding and the tax breakdown by calling the functions directly, then the commands
 * through the EssaiCommerce fixture. The command tests first write a settings text under
 * kFiscalite, call commands by name, and compare either the reply or the text left in the store.
 * Most tests run a table of cases whose `nom` is printed on failure to tell which row broke.
 */
#include "commerce/finances/fiscalite.h"

#include "commerce/essai_commerce.h"

namespace nivoka {
namespace {

using essais::EssaiCommerce;

// The key is spelled out instead of being asked from cleDe, so that a renamed key, which would
// leave existing settings unread, makes these tests fail.
constexpr const char* kFiscalite = "nivoka-pisci-fiscalite-v1";

// On 1005 the rates 18 and 1 give fractions on either side of one half (180.9 and 10.05), and the
// rate 0 shows that a tax worth nothing is still listed. The order of the three matters to the
// expected lists.
const Json kParametres = Json::parse(R"({"pays":"Mali","identifiantFiscal":"NIF-42","taxes":[
  {"id":"tva","nom":"TVA","taux":18},{"id":"loc","nom":"Taxe locale","taux":1},{"id":"nul","nom":"Zéro","taux":0}]})");

TEST(CalculerTaxes, ArrondiAuFrancSurLeHt) {
  struct Cas {
    const char* nom;
    double montant;
    std::vector<std::string> choisies;
    const char* taxes;
    double ht, ttc;
  };
  // The first case chooses "loc" before "tva" and expects them the other way round, since the
  // settings' order wins. In the half-franc case, 1 % of 50 is 0.5, rounded to 1, so the total is
  // 51.
  const Cas cas[] = {
      {"18 % et 1 % sur 1 005",
       1005,
       {"loc", "tva"},
       R"([{"nom":"TVA","taux":18,"montant":181},{"nom":"Taxe locale","taux":1,"montant":10}])",
       1005,
       1196},
      {"3 × 335 avec 18 %", 3 * 335, {"tva"}, R"([{"nom":"TVA","taux":18,"montant":181}])", 1005, 1186},
      {"aucune taxe choisie", 1005, {}, "[]", 1005, 1005},
      {"taux 0", 1000, {"nul"}, R"([{"nom":"Zéro","taux":0,"montant":0}])", 1000, 1000},
      {"HT arrondi, moitié vers le haut", 1004.5, {}, "[]", 1005, 1005},
      {"taxe d’une moitié arrondie vers le haut",
       50,
       {"loc"},
       R"([{"nom":"Taxe locale","taux":1,"montant":1}])",
       50,
       51},
      {"identifiant inconnu ignoré", 100, {"autre"}, "[]", 100, 100},
  };
  for (const auto& c : cas) {
    const Json ventilation = calculerTaxes(c.montant, kParametres, c.choisies);
    EXPECT_EQ(ventilation["pays"], "Mali") << c.nom;
    EXPECT_EQ(ventilation["identifiantFiscal"], "NIF-42") << c.nom;
    EXPECT_EQ(ventilation["ht"], c.ht) << c.nom;
    // Json compares numbers by value, so the integer 181 of the expected text equals the double
    // that calculerTaxes puts in the list.
    EXPECT_EQ(ventilation["taxes"], Json::parse(c.taxes)) << c.nom;
    EXPECT_EQ(ventilation["ttc"], c.ttc) << c.nom;
  }
}

TEST(ArrondiFranc, MoitieVersLeHaut) {
  // 0.49999999999999994 is the largest double below one half, the value that adding 0.5 would
  // wrongly push up to 1. For −0.4 the sign of the zero is not checked, because 0.0 and −0.0
  // compare equal.
  const std::pair<double, double> cas[] = {
      {10.5, 11}, {10.05, 10}, {180.9, 181}, {-10.5, -10}, {0.49999999999999994, 0}, {-0.4, -0.0}};
  for (const auto& [montant, attendu] : cas) EXPECT_EQ(arrondiFranc(montant), attendu) << montant;
}

class Fiscalite : public EssaiCommerce {};

TEST_F(Fiscalite, LectureTolerante) {
  struct Cas {
    const char* nom;
    const char* stocke;  // nullptr: key absent
    const char* attendu;
  };
  // In the last case "b" falls to its rate of 150, "c" to its missing name and "d" to a rate
  // stored as text, while "e" stays: an empty name and a zero rate are both readable.
  const Cas cas[] = {
      {"absent", nullptr, R"({"pays":"Niger","identifiantFiscal":"","taxes":[]})"},
      {"une liste", "[1,2]", R"({"pays":"Niger","identifiantFiscal":"","taxes":[]})"},
      {"texte illisible", "pas du JSON", R"({"pays":"Niger","identifiantFiscal":"","taxes":[]})"},
      {"membres d’un autre type", R"({"pays":3,"identifiantFiscal":null,"taxes":"TVA"})",
       R"({"pays":"Niger","identifiantFiscal":"","taxes":[]})"},
      {"taxes illisibles écartées",
       R"({"pays":"Bénin","taxes":[{"id":"a","nom":"TVA","taux":18},{"id":"b","nom":"Trop","taux":150},)"
       R"({"id":"c","taux":5},{"id":"d","nom":"Texte","taux":"18"},{"id":"e","nom":"","taux":0}]})",
       R"({"pays":"Bénin","identifiantFiscal":"","taxes":[{"id":"a","nom":"TVA","taux":18},)"
       R"({"id":"e","nom":"","taux":0}]})"},
  };
  // All cases share one store and nothing removes the key between them, so the "absent" case has
  // to stay first.
  for (const auto& c : cas) {
    if (c.stocke) ecrireTexte(kFiscalite, c.stocke);
    EXPECT_EQ(appeler("fiscalite.lire")["parametres"], Json::parse(c.attendu)) << c.nom;
  }
}

TEST_F(Fiscalite, AjouterRetirerEtGarderLesMembresInconnus) {
  // `regime` is a member the code does not know. It has to survive the four saves that follow: two
  // additions, one removal and one change of settings.
  ecrireTexte(kFiscalite, R"({"pays":"Niger","regime":"réel"})");
  const Json ajout = appeler("fiscalite.ajouterTaxe", {{"nom", "  TVA "}, {"taux", "18,5"}});
  ASSERT_EQ(ajout["message"], "Paramètres fiscaux enregistrés") << ajout.dump();
  ASSERT_EQ(appeler("fiscalite.ajouterTaxe", {{"nom", "Gratuite"}, {"taux", "0"}})["ok"], true);
  const Json taxes = appeler("fiscalite.lire")["parametres"]["taxes"];
  // ASSERT stops the test here, since the lines below index the list and take an id from it.
  ASSERT_EQ(taxes.size(), 2u);
  EXPECT_EQ(taxes[0]["nom"], "TVA");
  EXPECT_EQ(taxes[0]["taux"], 18.5);
  EXPECT_EQ(taxes[1]["nom"], "Gratuite");

  ASSERT_EQ(appeler("fiscalite.retirerTaxe", {{"id", taxes[0]["id"]}})["ok"], true);
  ASSERT_EQ(
      appeler("fiscalite.enregistrer", {{"pays", "Côte d’Ivoire"}, {"identifiantFiscal", "CI-1"}})["ok"],
      true);
  // The raw stored text is read because fiscalite.lire returns only the three known members and
  // could not show whether `regime` was kept.
  const Json stocke = Json::parse(*texte(kFiscalite));
  EXPECT_EQ(stocke["regime"], "réel");
  EXPECT_EQ(stocke["pays"], "Côte d’Ivoire");
  EXPECT_EQ(stocke["identifiantFiscal"], "CI-1");
  EXPECT_EQ(stocke["taxes"].size(), 1u);
  EXPECT_EQ(stocke["taxes"][0]["nom"], "Gratuite");
}

TEST_F(Fiscalite, Refus) {
  // This text is the witness for the whole table: after each refusal it must still be there
  // character for character, which shows that nothing was written.
  ecrireTexte(kFiscalite, R"({"pays":"Mali","taxes":[]})");
  struct Cas {
    const char* nom;
    const char* commande;
    Json arguments;
    const char* message;
  };
  // "1e308" is a finite number, so it gets past the reading of the amount and is stopped by the
  // bound, with a different message from "12abc".
  const Cas cas[] = {
      {"nom blanc", "fiscalite.ajouterTaxe", {{"nom", "   "}, {"taux", "5"}}, "Nom ou taux invalide"},
      {"taux 100,5", "fiscalite.ajouterTaxe", {{"nom", "TVA"}, {"taux", "100.5"}}, "Nom ou taux invalide"},
      {"taux négatif", "fiscalite.ajouterTaxe", {{"nom", "TVA"}, {"taux", "-1"}}, "Nom ou taux invalide"},
      {"taux illisible", "fiscalite.ajouterTaxe", {{"nom", "TVA"}, {"taux", "18%"}}, "Nom ou taux invalide"},
      {"taux vide", "fiscalite.ajouterTaxe", {{"nom", "TVA"}, {"taux", ""}}, "Nom ou taux invalide"},
      {"pays hors liste",
       "fiscalite.enregistrer",
       {{"pays", "France"}},
       "Pays inconnu : choisissez l’un des pays proposés."},
      {"montant HT illisible", "fiscalite.calculer", {{"montant", "12abc"}}, "Montant HT invalide"},
      {"montant HT démesuré",
       "fiscalite.calculer",
       {{"montant", "1e308"}},
       "Montant HT : valeur trop élevée (10¹² FCFA au plus)."},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(erreur(appeler(c.commande, c.arguments)), c.message) << c.nom;
    EXPECT_EQ(texte(kFiscalite), R"({"pays":"Mali","taxes":[]})") << c.nom;
  }
}

TEST_F(Fiscalite, CalculAvecLesTaxesEnregistrees) {
  ecrireTexte(kFiscalite, versTexteJson(kParametres));
  const Json reponse = appeler("fiscalite.calculer", {{"montant", "1005"}, {"taxes", {"tva", "loc"}}});
  EXPECT_EQ(reponse["ventilation"]["ttc"], 1196);
  // A sale form: quantity × unit price, typed in French.
  const Json vente = appeler("fiscalite.calculer",
                             {{"quantite", "2,5"}, {"prixUnitaire", "402"}, {"taxes", {"tva", "loc"}}});
  // 2.5 × 402 = 1005, the same amount before tax as in the request above.
  EXPECT_EQ(vente["ventilation"]["ht"], 1005);
  EXPECT_EQ(erreur(appeler("fiscalite.calculer", {{"quantite", "2"}, {"prixUnitaire", ""}})),
            "Montant HT invalide");
}

TEST_F(Fiscalite, EcritureRefusee) {
  ecrireTexte(kFiscalite, R"({"pays":"Mali"})");
  // A second Magasin on the same base, opened read-only, makes the write fail. The text is then
  // read through the fixture to check that it has not changed.
  Magasin lectureSeule(base(), Magasin::Mode::LectureSeule);
  EXPECT_EQ(erreur(appelerSur(lectureSeule, "fiscalite.enregistrer", {{"pays", "Togo"}})),
            "Échec de sauvegarde des paramètres fiscaux");
  EXPECT_EQ(texte(kFiscalite), R"({"pays":"Mali"})");
}

}  // namespace
}  // namespace nivoka
