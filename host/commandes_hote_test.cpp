#include "commandes_hote.h"

#include <gtest/gtest.h>

#include "plateforme.h"

namespace nivoka {
namespace {

using Json = nlohmann::ordered_json;

TEST(CommandesHote, PlatformNameDonneSystemeEtArchitecture) {
  CommandesHote commandes;
  ASSERT_TRUE(commandes.connait("platform_name"));
  const Json reponse = Json::parse(commandes.executer("platform_name", Json::object()));
  EXPECT_EQ(reponse, Json::parse(R"({"ok":true,"valeur":")" + plateforme::nomPlateforme() + R"("})"));
  EXPECT_EQ(reponse.begin().key(), "ok");
}

TEST(CommandesHote, NomDePlateformeDeCetteConstruction) {
  EXPECT_EQ(plateforme::nomSysteme(), "linux");
#if defined(__x86_64__)
  EXPECT_EQ(plateforme::nomPlateforme(), "linux / x86_64");
#elif defined(__aarch64__)
  EXPECT_EQ(plateforme::nomPlateforme(), "linux / aarch64");
#endif
  EXPECT_NE(plateforme::architecture(), "inconnue");
}

TEST(CommandesHote, LesAutresNomsNeSontPasDesCommandesDeLHote) {
  CommandesHote commandes;
  EXPECT_FALSE(commandes.connait("structure.lire"));
  EXPECT_FALSE(commandes.connait(""));
  EXPECT_FALSE(commandes.connait("platform_name "));
  EXPECT_EQ(commandes.executer("inconnue", Json::object()),
            R"({"ok":false,"erreur":"Commande inconnue : inconnue"})");
}

}  // namespace
}  // namespace nivoka
