/*
 * Checks how a backup file is written and how one is received in Base64 pieces, both driven
 * through the command names and the JSON envelopes. The fixture points the injected settings at a
 * home and a temporary folder inside a directory of its own. A test sends a command with appeler,
 * reads the refusal text or the returned value, then compares the files left on the disk.
 * Environment variables sit in a map that a test may change between two calls.
 */
#include "sauvegardes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "commandes_fichiers.h"
#include "tests/outils/dossier_temporaire.h"

namespace nivoka {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The shortest text these tests save. Its opening, through the quote that closes
// nivoka-sauvegarde, is 29 bytes long, a length the first refusal case depends on.
const std::string kDocument = R"({"format":"nivoka-sauvegarde","donnees":{}})";

// A file that cannot be opened reads as an empty string, so comparing with a non-empty text also
// proves that the file exists.
std::string lire(const fs::path& chemin) {
  std::ifstream flux(chemin, std::ios::binary);
  std::stringstream contenu;
  contenu << flux.rdbuf();
  return contenu.str();
}

// Directory iteration has no defined order, so the names are sorted before they are compared. A
// missing folder throws and fails the test.
std::vector<std::string> noms(const fs::path& dossier) {
  std::vector<std::string> liste;
  for (const auto& entree : fs::directory_iterator(dossier))
    liste.push_back(entree.path().filename().string());
  std::sort(liste.begin(), liste.end());
  return liste;
}

class Sauvegardes : public ::testing::Test {
 protected:
  // Documents must exist here because the backup folder goes under it when present; one test
  // removes it to get the other location.
  void SetUp() override {
    fs::create_directories(accueil_ / "Documents");
    fs::create_directories(racine_.chemin() / "tmp");
    variables_["HOME"] = accueil_.string();
  }

  ReglagesFichiers reglages() const {
    ReglagesFichiers reglages;
    // The lambda looks into variables_ when it is called, not when the settings are built, so
    // erasing HOME in the middle of a test takes effect at the next command.
    reglages.environnement = [this](const std::string& nom) -> std::optional<std::string> {
      const auto valeur = variables_.find(nom);
      return valeur == variables_.end() ? std::nullopt : std::optional(valeur->second);
    };
    reglages.dossierTemporaire = [this] { return racine_.chemin() / "tmp"; };
    reglages.horloge = [] { return InstantNano{}; };
    return reglages;
  }

  // A new CommandesFichiers serves each call, so nothing can pass from one command to the next
  // inside that object. The pieces of an upload are joined through the identifier alone.
  Json appeler(std::string_view commande, const Json& arguments) const {
    return Json::parse(CommandesFichiers(reglages()).executer(commande, arguments));
  }

  // An envelope without "erreur" gives "(accepté)", which lets success and refusal share the same
  // string comparison.
  static std::string refus(const Json& reponse) { return reponse.value("erreur", std::string("(accepté)")); }

  fs::path dossier() const { return accueil_ / "Documents/NIVOKA Sauvegardes/Pisciculture"; }

  essais::DossierTemporaire racine_;
  // Initialised from racine_, so it must stay declared after it: members are built in declaration
  // order.
  fs::path accueil_ = racine_.chemin() / "accueil";
  std::map<std::string, std::string> variables_;
};

// Each refused case names the check expected to stop it. 28 bytes cut the document just before the
// quote that closes nivoka-sauvegarde. The second case also has a bad timestamp and motive, yet
// the content refusal must come out, which proves that the content is checked first. The 21
// characters are all digits, so only the length can be at fault.
TEST_F(Sauvegardes, ControlesDansLOrdre) {
  const struct {
    const char* nom;
    Json arguments;
    std::string attendu;
  } cas[] = {
      {"28 octets",
       {{"contenu", kDocument.substr(0, 28)}, {"horodatage", "2025-03-14"}, {"motif", "auto"}},
       "Contenu de sauvegarde invalide"},
      {"autre début",
       {{"contenu", "{\"format\":\"autre\"}"}, {"horodatage", "x"}, {"motif", "y"}},
       "Contenu de sauvegarde invalide"},
      {"lettre",
       {{"contenu", kDocument}, {"horodatage", "2025-03-14T09"}, {"motif", "auto"}},
       "Horodatage invalide"},
      {"21 caractères",
       {{"contenu", kDocument}, {"horodatage", std::string(21, '1')}, {"motif", "auto"}},
       "Horodatage invalide"},
      {"motif",
       {{"contenu", kDocument}, {"horodatage", "2025"}, {"motif", "hebdo"}},
       "Type de sauvegarde inconnu"},
      {"accepté",
       {{"contenu", kDocument}, {"horodatage", "2025-03-14-090503"}, {"motif", "manuelle"}},
       "(accepté)"},
  };
  for (const auto& c : cas) EXPECT_EQ(refus(appeler("save_backup", c.arguments)), c.attendu) << c.nom;
  EXPECT_EQ(lire(dossier() / "sauvegarde-2025-03-14-090503.json"), kDocument);
  variables_.erase("HOME");
  // The arguments are all valid here, so the missing HOME is the only possible cause of the
  // refusal.
  EXPECT_EQ(refus(appeler("save_backup", {{"contenu", kDocument}, {"horodatage", "1"}, {"motif", "auto"}})),
            "Dossier utilisateur introuvable");
}

TEST_F(Sauvegardes, SansDocumentsSousLeDossierPersonnel) {
  // Works because SetUp left the folder empty; fs::remove throws on a directory that still has
  // entries.
  fs::remove(accueil_ / "Documents");
  const Json reponse =
      appeler("save_backup",
              {{"contenu", kDocument}, {"horodatage", "2025-03-14-091200"}, {"motif", "avant-restauration"}});
  EXPECT_EQ(
      reponse["valeur"]["path"],
      (accueil_ / "NIVOKA Sauvegardes/Pisciculture/avant-restauration-2025-03-14-091200.json").string());
  EXPECT_EQ(reponse["valeur"]["dossier"], (accueil_ / "NIVOKA Sauvegardes/Pisciculture").string());
}

TEST_F(Sauvegardes, QuatorzeAutomatiquesGardeesJamaisCelleEcrite) {
  fs::create_directories(dossier());
  // Fourteen days of automatic backups, the user's own file, a manual one and a stray temporary file.
  for (int jour = 1; jour <= 14; ++jour) {
    char nom[64];
    // Two-digit days make alphabetical order match date order, which the expected removals rely
    // on.
    std::snprintf(nom, sizeof nom, "sauvegarde-auto-2025-03-%02d.json", jour);
    std::ofstream(dossier() / nom) << "ancienne";
  }
  // Has the automatic prefix and suffix but no date, so it counts among the fourteen. Its 'n'
  // sorts after the digits, which keeps it away from the oldest end.
  std::ofstream(dossier() / "sauvegarde-auto-notes.json") << "notes";
  std::ofstream(dossier() / "sauvegarde-2025-01-01-000000.json") << "manuelle";
  std::ofstream(dossier() / "sauvegarde-auto-2025-01-01-abc.json.tmp") << "";
  auto sauvegarderLe = [&](const std::string& jour) {
    return refus(appeler("save_backup", {{"contenu", kDocument}, {"horodatage", jour}, {"motif", "auto"}}));
  };
  // Leaves days 03 to 14 (12 files), day 15 and the notes file: 14 names.
  ASSERT_EQ(sauvegarderLe("2025-03-15"), "(accepté)");
  std::vector<std::string> restants = noms(dossier());
  // 16 automatic names before: the two oldest went, the notes file (sorted after the dates) stayed.
  EXPECT_EQ(std::count_if(restants.begin(), restants.end(),
                          [](const std::string& nom) {
                            return nom.starts_with("sauvegarde-auto-") && nom.ends_with(".json");
                          }),
            14);
  EXPECT_FALSE(fs::exists(dossier() / "sauvegarde-auto-2025-03-01.json"));
  EXPECT_FALSE(fs::exists(dossier() / "sauvegarde-auto-2025-03-02.json"));
  EXPECT_TRUE(fs::exists(dossier() / "sauvegarde-auto-notes.json"));
  EXPECT_TRUE(fs::exists(dossier() / "sauvegarde-2025-01-01-000000.json"));
  EXPECT_TRUE(fs::exists(dossier() / "sauvegarde-auto-2025-01-01-abc.json.tmp"));
  // A clock behind: the backup just written sorts first, and still stays.
  ASSERT_EQ(sauvegarderLe("2024-12-31"), "(accepté)");
  EXPECT_EQ(lire(dossier() / "sauvegarde-auto-2024-12-31.json"), kDocument);
  // The same day again replaces that day's file.
  ASSERT_EQ(refus(appeler("save_backup",
                          {{"contenu", kDocument + " "}, {"horodatage", "2024-12-31"}, {"motif", "auto"}})),
            "(accepté)");
  // The added space makes the second text differ from the first, so this fails if the earlier file
  // was kept.
  EXPECT_EQ(lire(dossier() / "sauvegarde-auto-2024-12-31.json"), kDocument + " ");
  restants = noms(dossier());
  // The one left is the stray file made above; the saves themselves must leave no temporary file
  // behind.
  EXPECT_EQ(std::count_if(restants.begin(), restants.end(),
                          [](const std::string& nom) { return nom.ends_with(".json.tmp"); }),
            1);
}

TEST_F(Sauvegardes, FichierRecuParMorceaux) {
  // "{\"a\":" then "1}" in Base64, in two pieces.
  const Json premier =
      appeler("sauvegarde.recevoir", {{"envoi", ""}, {"morceau", "eyJhIjo="}, {"dernier", false}});
  const std::string envoi = premier["valeur"]["envoi"];
  ASSERT_EQ(envoi.size(), 32u);
  EXPECT_FALSE(premier["valeur"].contains("chemin"));
  const Json second =
      appeler("sauvegarde.recevoir", {{"envoi", envoi}, {"morceau", "MX0="}, {"dernier", true}});
  const fs::path chemin = second["valeur"]["chemin"].get<std::string>();
  EXPECT_EQ(lire(chemin), R"({"a":1})");
  // Owner read and write only. The mask drops the set-id and sticky bits, which are not under
  // test.
  EXPECT_EQ(fs::status(chemin).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // In turn: an identifier shaped like a path, a piece that is not Base64, and an identifier of
  // the right length that no first piece opened. Their messages differ, so only the common start
  // is compared.
  for (const Json& arguments :
       {Json{{"envoi", "../x"}, {"morceau", "MX0="}}, Json{{"envoi", ""}, {"morceau", "pas@base64"}},
        Json{{"envoi", std::string(32, 'a')}, {"morceau", "MX0="}}}) {
    EXPECT_TRUE(refus(appeler("sauvegarde.recevoir", arguments)).starts_with("Envoi du fichier"))
        << arguments.dump();
  }
}

// A refused piece leaves nothing of the file behind: a cooperative's data is not kept in the temporary
// folder for a restore that cannot happen.
TEST_F(Sauvegardes, EnvoiRefuseEfface) {
  const Json premier =
      appeler("sauvegarde.recevoir", {{"envoi", ""}, {"morceau", "eyJhIjo="}, {"dernier", false}});
  const std::string envoi = premier["valeur"]["envoi"];
  const fs::path recues = racine_.chemin() / "tmp/nivoka-pisci-restaurations";
  // The copy is on the disk from the first piece, under its identifier, so there is something for
  // the refusal to erase.
  ASSERT_EQ(noms(recues), std::vector<std::string>{envoi + ".json"});
  EXPECT_EQ(refus(appeler("sauvegarde.recevoir", {{"envoi", envoi}, {"morceau", "pas@base64"}})),
            "Envoi du fichier invalide");
  EXPECT_TRUE(noms(recues).empty());
  // The piece is valid this time: the identifier itself died with the refused one. 19 characters
  // reach past the colon, which tells this message from "Envoi du fichier invalide".
  EXPECT_EQ(refus(appeler("sauvegarde.recevoir", {{"envoi", envoi}, {"morceau", "MX0="}})).substr(0, 19),
            "Envoi du fichier : ");
}

}  // namespace
}  // namespace nivoka
