// Every argument of every command of the table, sent with every JSON kind it does not take, through the
// text entry the host and the server use: each answer is the module's French refusal declared for it, and
// nothing is written.

#include <gtest/gtest.h>

#include <string>

#include "api/commandes.h"
#include "api/table_commandes.h"
#include "production/essai_production.h"
#include "tests/outils/arguments_refuses.h"

namespace nivoka {
namespace {

class ChaqueArgument : public essais::EssaiProduction {
 protected:
  void SetUp() override {
    EssaiProduction::SetUp();
    ecrire(essais::kCleBassins, Json::array({essais::bassinEssai("B1", "BAS-0001", "Étang 1")}));
    ecrire(essais::kCleLots, Json::array({essais::lotEssai("L1", "LOT-0001", "B1")}));
    semerSuiviDeL1();
  }

  // Changes whenever another connection commits a write to the database.
  long long versionDesDonnees() {
    long long version = -1;
    sqlite3_exec(
        magasin().connexion(), "PRAGMA data_version",
        [](void* sortie, int, char** valeurs, char**) {
          *static_cast<long long*>(sortie) = std::stoll(valeurs[0]);
          return 0;
        },
        &version, nullptr);
    return version;
  }
};

TEST_F(ChaqueArgument, TypeRefuseEnFrancaisSansRienEcrire) {
  TableCommandes table;
  enregistrerToutesLesCommandes(table);
  std::size_t envoyes = 0;
  // Opening the store builds the derived tables of the texts seeded above: done before counting.
  reussir("structure.lire");
  const long long version = versionDesDonnees();
  for (const std::string& nom : table.noms()) {
    for (const essais::EnvoiRefuse& envoi : essais::envoisRefuses(table.trouver(nom)->signature())) {
      ASSERT_FALSE(envoi.attendu.empty() || essais::texteDuMoteur(envoi.attendu)) << nom;
      const Json reponse = appeler(nom, envoi.arguments);
      EXPECT_EQ(reponse.value("ok", true), false) << nom << " " << envoi.arguments.dump();
      EXPECT_EQ(erreur(reponse), envoi.attendu) << nom << " " << envoi.arguments.dump();
      ++envoyes;
    }
  }
  EXPECT_EQ(versionDesDonnees(), version);
  // Every form's fields were reached, not only the first argument of each command.
  EXPECT_GT(envoyes, 1500u);
  // The measure sees a command's write.
  reussir("sauvegarde.auto", {{"active", false}});
  EXPECT_NE(versionDesDonnees(), version);
}

// The requests that used to answer "Erreur inattendue : [json.exception.type_error.302] …".
TEST_F(ChaqueArgument, DemandesQuiRepondaientEnAnglais) {
  struct Cas {
    const char* commande;
    const char* arguments;
    const char* attendu;
  };
  const Cas cas[] = {
      {"carte.superposerPack", R"({"cle":"pack:x","actif":"x"})", "Calque indisponible."},
      {"carte.envoyerPack", R"({"envoi":"","taille":10,"morceau":"e30=","dernier":"oui"})",
       "Import impossible."},
      {"carte.envoyerPack", R"({"envoi":"","taille":10,"morceau":"e30=","dernier":1})", "Import impossible."},
      {"sauvegarde.auto", R"({"active":"x"})", "Requête invalide."},
      {"geniteurs.supprimer", R"({"id":"G1","confirme":"oui"})", "Requête invalide."},
      {"reproduction.supprimer", R"({"id":"P1","confirme":1})", "Requête invalide."},
  };
  reussir("structure.lire");
  const long long version = versionDesDonnees();
  for (const Cas& c : cas) {
    EXPECT_EQ(erreur(Json::parse(noyau_.executer(c.commande, c.arguments))), c.attendu) << c.commande;
  }
  EXPECT_EQ(versionDesDonnees(), version);
}

}  // namespace
}  // namespace nivoka
