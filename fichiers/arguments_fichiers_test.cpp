// Every argument of every file command, and of the backup and report commands that need the data, sent with
// every JSON kind it does not take: each answer is the command's French refusal, and nothing is written,
// neither on the disk nor in the store.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "api/noyau.h"
#include "commandes_fichiers.h"
#include "rapports_donnees.h"
#include "sauvegardes_donnees.h"
#include "stockage/horloge.h"
#include "tests/outils/arguments_refuses.h"
#include "tests/outils/dossier_temporaire.h"

namespace nivoka {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Every file under `racine` with its size: a write, the store's included, changes one of them.
std::map<std::string, std::uintmax_t> fichiersEtTailles(const fs::path& racine) {
  // The map is sorted by path, so two snapshots compare equal whatever order the directory walk
  // takes. Directories are left out: creating an empty one does not show.
  std::map<std::string, std::uintmax_t> resultat;
  for (const auto& entree : fs::recursive_directory_iterator(racine)) {
    if (entree.is_regular_file()) resultat[entree.path().string()] = entree.file_size();
  }
  return resultat;
}

// Gives each test its own directory tree, file settings and core. `racine_` is declared before
// `noyau_` because the core's path is built from it, and members are destroyed in reverse order,
// so the core goes before the directory.
class ArgumentsFichiers : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(racine_.chemin() / "home/Documents");
    fs::create_directories(racine_.chemin() / "home/Downloads");
    fs::create_directories(racine_.chemin() / "tmp");
    // Only HOME is answered, and with the temporary tree, so the commands do not get the real
    // user's folders from these settings.
    reglages_.environnement = [home = (racine_.chemin() / "home").string()](const std::string& nom) {
      return nom == "HOME" ? std::optional<std::string>(home) : std::nullopt;
    };
    reglages_.dossierTemporaire = [this] { return racine_.chemin() / "tmp"; };
    reglages_.horloge = [] { return InstantNano{std::chrono::nanoseconds{1741079702123456789}}; };
    // This program exits successfully without opening anything.
    reglages_.ouvreur = "/bin/true";
    // The core opens before the tests take their first snapshot, so files created by the opening
    // count as already there.
    noyau_.ouvrir();
  }

  essais::DossierTemporaire racine_;
  ReglagesFichiers reglages_;
  Noyau noyau_{racine_.chemin() / "donnees", std::make_shared<HorlogeFixe>(Instant{})};
};

TEST_F(ArgumentsFichiers, TypeRefuseEnFrancaisSansRienEcrire) {
  const CommandesFichiers commandes(reglages_);
  const auto avant = fichiersEtTailles(racine_.chemin());
  std::size_t envoyes = 0;
  // The ASSERT returns from this lambda only: it ends the sends for one command, and the loops
  // below go on to the next.
  auto envoyer = [&](const std::string& nom, const Signature& signature, auto&& executer) {
    for (const essais::EnvoiRefuse& envoi : essais::envoisRefuses(signature)) {
      // The expected text itself is checked first, since an empty one or one from the JSON engine
      // would make the comparison below meaningless.
      ASSERT_FALSE(envoi.attendu.empty() || essais::texteDuMoteur(envoi.attendu)) << nom;
      const Json reponse = Json::parse(executer(envoi.arguments));
      // An answer without `erreur` reads "(accepté)", so a wrongly accepted argument shows up
      // plainly in the failure.
      EXPECT_EQ(reponse.value("erreur", std::string("(accepté)")), envoi.attendu)
          << nom << " " << envoi.arguments.dump();
      ++envoyes;
    }
  };
  for (const std::string& nom : commandes.noms()) {
    envoyer(nom, *commandes.signature(nom),
            [&](const Json& arguments) { return commandes.executer(nom, arguments); });
  }
  for (const std::string& nom : commandesDeSauvegarde()) {
    envoyer(nom, *signatureSauvegarde(nom),
            [&](const Json& arguments) { return executerSauvegarde(noyau_, reglages_, nom, arguments); });
  }
  // One tracker serves all the report commands; the progress ones take it without the core.
  SuiviExports suivi;
  for (const std::string& nom : commandesDeRapport()) {
    envoyer(nom, *signatureRapport(nom), [&](const Json& arguments) {
      return estProgressionDeRapport(nom) ? progressionRapport(suivi, arguments)
                                          : executerRapport(noyau_, reglages_, suivi, nom, arguments);
    });
  }
  // Without this floor the test would pass if the command lists came back empty.
  EXPECT_GT(envoyes, 40u);
  EXPECT_EQ(fichiersEtTailles(racine_.chemin()), avant);
}

// The requests that used to answer "Erreur inattendue : [json.exception.type_error.302] …".
TEST_F(ArgumentsFichiers, DemandesQuiRepondaientEnAnglais) {
  const auto avant = fichiersEtTailles(racine_.chemin());
  // Parsing raw text lets a number reach the command where it expects a text.
  auto refus = [&](std::string_view commande, const char* arguments) {
    return Json::parse(executerSauvegarde(noyau_, reglages_, commande, Json::parse(arguments)))["erreur"];
  };
  EXPECT_EQ(refus("sauvegarde.creer", R"({"motif":1})"), "Type de sauvegarde inconnu");
  EXPECT_EQ(refus("sauvegarde.restaurer", R"({"chemin":1})"),
            "Le fichier choisi n'est plus disponible : choisissez-le à nouveau. Rien n'a été restauré.");
  EXPECT_EQ(fichiersEtTailles(racine_.chemin()), avant);
}

}  // namespace
}  // namespace nivoka
