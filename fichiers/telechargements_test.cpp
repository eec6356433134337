/*
 * Tests the lookup at two levels: first the parser on text held in memory, then the whole choice
 * of folder with real configuration files in a temporary directory. The second test answers
 * environment queries from a map, so the HOME of the machine running it plays no part. Both are
 * tables, and a failure prints the text or name of its case.
 */
#include "telechargements.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "tests/outils/dossier_temporaire.h"

namespace nivoka {
namespace {

namespace fs = std::filesystem;

TEST(Telechargements, LigneXdgLue) {
  const fs::path home = "/home/awa";
  struct Cas {
    const char* texte;
    std::optional<fs::path> attendu;
  };
  // The escape case reads a\"b\$c\\d\e in the file and must give a"b$c\d\e: three escapes are
  // undone, while \e keeps its backslash. The second case also covers spaces around "=" and a last
  // line without a newline.
  const Cas cas[] = {
      {"XDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\n", home / "Téléchargements"},
      {"# commentaire\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\n  XDG_DOWNLOAD_DIR = \"$HOME/Mes dossiers/Reçus\"",
       home / "Mes dossiers/Reçus"},
      {"XDG_DOWNLOAD_DIR=\"/srv/partage\"\n", fs::path("/srv/partage")},
      {"XDG_DOWNLOAD_DIR=\"$HOME\"\n", home},
      {"XDG_DOWNLOAD_DIR=\"$HOME/a\\\"b\\$c\\\\d\\e\"\n", home / "a\"b$c\\d\\e"},
      {"XDG_DOWNLOAD_DIR=\"$HOME/premier\"\nXDG_DOWNLOAD_DIR=\"$HOME/second\"\n", home / "second"},
      {"XDG_DOWNLOAD_DIR=\"$HOME/bon\"\nXDG_DOWNLOAD_DIR=\"relatif\"\n", home / "bon"},
      {"XDG_DOWNLOAD_DIR=\"relatif/dossier\"\n", std::nullopt},
      {"XDG_DOWNLOAD_DIR=\"$HOMEDIR/x\"\n", std::nullopt},
      {"XDG_DOWNLOAD_DIR=$HOME/sans-guillemets\n", std::nullopt},
      {"XDG_DOWNLOAD_DIR=\"$HOME/non-ferme\n", std::nullopt},
      {"#XDG_DOWNLOAD_DIR=\"$HOME/commente\"\n", std::nullopt},
      {"XDG_DOWNLOAD_DIRS=\"$HOME/autre\"\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cas) EXPECT_EQ(telechargementsXdg(c.texte, home), c.attendu) << c.texte;
}

TEST(Telechargements, DossierSelonHomeEtConfiguration) {
  essais::DossierTemporaire racine;
  const fs::path home = racine.chemin() / "home";
  const fs::path autreConfiguration = racine.chemin() / "conf";
  // The folders must exist before the files are written, since std::ofstream creates no directory.
  for (const fs::path& dossier : {home / ".config", autreConfiguration}) fs::create_directories(dossier);
  std::ofstream(home / ".config/user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\n";
  std::ofstream(autreConfiguration / "user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"$HOME/Ailleurs\"\n";

  struct Cas {
    const char* nom;
    std::map<std::string, std::string> variables;
    bool xdg;
    std::optional<fs::path> attendu;
  };
  // "conf" is also the name of a folder made above, yet as a relative value it must lead back to
  // .config. "vide" is never created: an absolute folder without the file gives Downloads and does
  // not fall back to .config. With xdg false, the file in .config is present but must have no
  // effect.
  const Cas cas[] = {
      {"bureau français", {{"HOME", home}}, true, home / "Téléchargements"},
      {"XDG_CONFIG_HOME", {{"HOME", home}, {"XDG_CONFIG_HOME", autreConfiguration}}, true, home / "Ailleurs"},
      {"XDG_CONFIG_HOME relatif ignoré",
       {{"HOME", home}, {"XDG_CONFIG_HOME", "conf"}},
       true,
       home / "Téléchargements"},
      {"XDG_CONFIG_HOME sans fichier",
       {{"HOME", home}, {"XDG_CONFIG_HOME", racine.chemin() / "vide"}},
       true,
       home / "Downloads"},
      {"hors Linux", {{"HOME", home}}, false, home / "Downloads"},
      {"sans HOME", {}, true, std::nullopt},
      {"HOME vide", {{"HOME", ""}}, true, std::nullopt},
  };
  for (const auto& c : cas) {
    ReglagesFichiers reglages;
    reglages.telechargementsXdg = c.xdg;
    // An absent name gives nothing while an empty value is passed on as it is, which keeps the
    // "sans HOME" and "HOME vide" cases distinct.
    reglages.environnement = [&c](const std::string& nom) -> std::optional<std::string> {
      const auto valeur = c.variables.find(nom);
      if (valeur == c.variables.end()) return std::nullopt;
      return valeur->second;
    };
    EXPECT_EQ(dossierTelechargements(reglages), c.attendu) << c.nom;
  }
}

}  // namespace
}  // namespace nivoka
