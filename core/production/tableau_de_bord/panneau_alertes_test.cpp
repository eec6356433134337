/*
 * Checks panneauAlertes on hand-built alert lists, with no store behind them: an empty list, a
 * list of informations, and a mixed list longer than the panel shows.
 */
#include "production/tableau_de_bord/panneau_alertes.h"

#include <gtest/gtest.h>

#include <string>

namespace nivoka {
namespace {

// The title and the detail are derived from `id`, so an expected row can be written from the id
// alone. The default module "eau" is for cases where the module does not matter.
Alerte alerte(std::string id, std::string_view priorite, std::string module = "eau") {
  return {id, std::string(priorite), "Qualité de l’eau", "Titre " + id, "détail " + id, std::move(module)};
}

std::vector<std::string> ids(const Json& lignes) {
  std::vector<std::string> resultat;
  for (const Json& ligne : lignes) resultat.push_back(ligne["id"]);
  return resultat;
}

TEST(PanneauAlertes, SansAlerteNiBouton) {
  EXPECT_EQ(panneauAlertes({}), Json::parse(R"j({"titre":"0 à suivre","alertes":[],"voirToutes":null})j"));
}

// The title counts what is to be followed and the button counts the whole list, so two
// informations give 0 and 2.
TEST(PanneauAlertes, DesInformationsSeulesGardentLeBoutonAvecLeurNombre) {
  EXPECT_EQ(
      panneauAlertes({alerte("a", kInformation), alerte("b", kInformation)}),
      Json::parse(R"j({"titre":"0 à suivre","alertes":[],"voirToutes":"Voir toutes les alertes (2)"})j"));
}

TEST(PanneauAlertes, LesCinqPremieresAlertesASuivreEtLeurModule) {
  // Seven alerts to follow and two informations: the title says 7, the button 9, and a4 and a5 are
  // counted without a row.
  const std::vector<Alerte> alertes = {
      alerte("u1", kUrgent, "sante"),     alerte("u2", kUrgent, "inconnu"), alerte("a1", kAttention),
      alerte("a2", kAttention, "stocks"), alerte("a3", kAttention),         alerte("a4", kAttention),
      alerte("a5", kAttention),           alerte("i1", kInformation),       alerte("i2", kInformation)};
  const Json panneau = panneauAlertes(alertes);
  EXPECT_EQ(panneau["titre"], "7 à suivre");
  EXPECT_EQ(panneau["voirToutes"], "Voir toutes les alertes (9)");
  EXPECT_EQ(ids(panneau["alertes"]), (std::vector<std::string>{"u1", "u2", "a1", "a2", "a3"}));
  EXPECT_EQ(panneau["alertes"][0],
            Json::parse(R"j({"id":"u1","priorite":"Urgent","domaine":"Qualité de l’eau",
      "titre":"Titre u1","detail":"détail u1","module":"sante","cible":"sante","icone":"⚠️",
      "ligne":"Qualité de l’eau · détail u1"})j"));
  // A module the sidebar does not have leads to the alerts screen.
  EXPECT_EQ(panneau["alertes"][1]["cible"], "alertes");
  EXPECT_EQ(panneau["alertes"][3]["cible"], "stocks");
  EXPECT_EQ(panneau["alertes"][3]["icone"], "🔔");
}

}  // namespace
}  // namespace nivoka
