/*
 * Covers the path from alerts, field registers and production figures to the final list of advice.
 * The first two tests look at the conversion of alerts alone: the text chosen for a domain, then
 * one entry per alert in the order received. The last two run the whole calculation, where the
 * entries are sorted by priority and a closing entry stands in when no rule has anything to say.
 * All inputs are built in memory, so no store is involved.
 */
#include "pilotage/conseiller/conseils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pilotage/conseiller/conseils_alertes.h"

namespace nivoka {
namespace {

// The id is repeated in the title and the detail so that a test can tell which alert a text came
// from: "eau-B1" gives "Titre eau-B1" and "Détail eau-B1". The last field is the same for every
// alert and no expectation here looks at it.
Alerte alerte(const char* id, const char* priorite, const char* domaine) {
  return {id, priorite, domaine, std::string("Titre ") + id, std::string("Détail ") + id, "sante"};
}

std::vector<std::string> ids(const std::vector<Conseil>& conseils) {
  std::vector<std::string> resultat;
  for (const Conseil& conseil : conseils) resultat.push_back(conseil.id);
  return resultat;
}

TEST(ConseilsDesAlertes, RecommandationParDomaine) {
  // Every domain of the alerts has its own advice.
  for (const char* domaine : {"Qualité de l’eau", "Santé", "Bassins", "Croissance", "Récoltes", "Écloserie",
                              "Alimentation", "Stocks", "Ventes", "Équipements"}) {
    // This proves that the domain does not fall back to the general sentence, not that its advice
    // differs from the others; exact texts are checked below for two domains.
    EXPECT_NE(recommandationDuDomaine(domaine), "Examiner la situation dans le module concerné.") << domaine;
  }
  // The last three cases expect the general sentence: a domain without its own advice, the water
  // domain typed with a straight apostrophe instead of the typographic one, and an empty domain.
  // Domains are therefore matched character for character.
  const struct {
    const char* domaine;
    const char* recommandation;
  } cas[] = {
      {"Qualité de l’eau",
       "Aérer (aérateur, renouvellement d’eau), suspendre ou réduire l’aliment tant que l’oxygène et "
       "l’ammoniac ne sont pas revenus à la normale, puis refaire un relevé au lever du jour."},
      {"Équipements",
       "Programmer l’intervention de maintenance (pompes, aérateurs, filets) ou mettre à jour son statut."},
      {"Sauvegarde", "Examiner la situation dans le module concerné."},
      {"Qualité de l'eau", "Examiner la situation dans le module concerné."},
      {"", "Examiner la situation dans le module concerné."},
  };
  for (const auto& c : cas) EXPECT_EQ(recommandationDuDomaine(c.domaine), c.recommandation) << c.domaine;
}

TEST(ConseilsDesAlertes, ChaqueAlerteDansSonOrdre) {
  // The priorities are given out of order (Information, Urgent, Attention), so any sorting at this
  // stage would show up in the ids below.
  const std::vector<Conseil> conseils = conseilsDesAlertes({alerte("sauvegarde", "Information", "Sauvegarde"),
                                                            alerte("eau-B1", "Urgent", "Qualité de l’eau"),
                                                            alerte("stock-A1", "Attention", "Stocks")});
  // Fatal on a wrong size, because the lines below index into the list.
  ASSERT_EQ(conseils.size(), 3u);
  EXPECT_EQ(ids(conseils),
            (std::vector<std::string>{"alerte-sauvegarde", "alerte-eau-B1", "alerte-stock-A1"}));
  const Conseil& eau = conseils[1];
  EXPECT_EQ(eau.priorite, "Urgent");
  EXPECT_EQ(eau.domaine, "Qualité de l’eau");
  EXPECT_EQ(eau.titre, "Titre eau-B1");
  EXPECT_EQ(eau.explication, "Détail eau-B1");
  EXPECT_EQ(eau.recommandation, recommandationDuDomaine("Qualité de l’eau"));
  EXPECT_EQ(conseils[0].recommandation, "Examiner la situation dans le module concerné.");
  EXPECT_TRUE(conseilsDesAlertes({}).empty());
}

TEST(CalculerConseils, ReglesPuisTriStableParPriorite) {
  RegistresOperationnels registres;
  registres.qualite = Json::array({{{"resultat", "À vérifier"}}});
  registres.logistique = Json::array({{{"statut", "En cours"}}});
  // 300 deaths for 1000 stocked fish leave a survival of 70 %, enough to bring out "survie". The
  // means of growth and conversion hold no figure and the other fields stay at zero, so production
  // adds nothing else.
  ResumeProduction resume;
  resume.empoissonnes = 1000;
  resume.morts = 300;
  const std::vector<Conseil> conseils =
      calculerConseils(registres,
                       {alerte("ecl-P1", "Information", "Écloserie"), alerte("mort-L1", "Urgent", "Santé"),
                        alerte("stag-L2", "Attention", "Croissance")},
                       resume);
  // Urgent, then Attention in rule order (field registers, alerts, production), then Information.
  EXPECT_EQ(ids(conseils), (std::vector<std::string>{"alerte-mort-L1", "qualite-verif", "alerte-stag-L2",
                                                     "survie", "log-cours", "alerte-ecl-P1"}));
}

TEST(CalculerConseils, ReglesDeCloture) {
  const Json ligneSansSignal = Json::array({{{"resultat", "Conforme"}}});
  // The expected ids are the complete list, so a case also fails when an extra entry appears
  // beside the closing one.
  struct Cas {
    const char* nom;
    RegistresOperationnels registres;
    std::vector<Alerte> alertes;
    std::vector<std::string> attendus;
  };
  // "vide" is expected when there is neither a row nor an alert, "suivi" when there are rows but
  // nothing fires. One alert is enough to remove both, even with empty registers.
  const Cas cas[] = {
      {"registres vides, rien à dire", {}, {}, {"vide"}},
      {"des lignes qui ne déclenchent rien", {.qualite = ligneSansSignal}, {}, {"suivi"}},
      {"une livraison livrée", {.logistique = Json::array({{{"statut", "Livrée"}}})}, {}, {"suivi"}},
      {"registres vides mais une alerte",
       {},
       {alerte("sauvegarde", "Attention", "Sauvegarde")},
       {"alerte-sauvegarde"}},
  };
  for (const Cas& c : cas) EXPECT_EQ(ids(calculerConseils(c.registres, c.alertes, {})), c.attendus) << c.nom;

  // The entry is copied, not bound by reference, because the list it comes from is a temporary
  // that ends with this statement.
  const Conseil vide = calculerConseils({}, {}, {})[0];
  EXPECT_EQ(vide.priorite, "Information");
  EXPECT_EQ(vide.domaine, "Données");
  EXPECT_EQ(vide.titre, "Aucune donnée opérationnelle à analyser");
  EXPECT_EQ(
      vide.explication,
      "Les sources Qualité, Logistique et Transformation ne contiennent aucun enregistrement exploitable.");
  EXPECT_EQ(vide.recommandation,
            "Enregistrer des contrôles, livraisons ou lots dans les modules concernés, puis actualiser les "
            "conseils.");
  // One compliant control in a single register is enough to move from "vide" to "suivi"; the
  // registers not named here stay empty.
  const Conseil suivi = calculerConseils({.qualite = ligneSansSignal}, {}, {})[0];
  EXPECT_EQ(suivi.priorite, "Information");
  EXPECT_EQ(suivi.domaine, "Suivi");
  EXPECT_EQ(suivi.titre, "Aucune alerte détectée par les règles actuelles");
  EXPECT_EQ(suivi.explication,
            "Les statuts et résultats reconnus ne déclenchent aucune alerte pour les données actuellement "
            "présentes.");
  EXPECT_EQ(suivi.recommandation,
            "Poursuivre le suivi régulier des opérations. L'absence d'alerte ne garantit pas l'absence de "
            "risque.");
}

}  // namespace
}  // namespace nivoka
