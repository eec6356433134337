/*
 * Checks which folders gestionInstallation hands to the user and which it leaves to the system.
 * Each case of a table prepares a fresh folder and compares the answer with the expected one. A
 * second test asks about fixed system paths without changing them.
 */
#include "installation.h"

#include <gtest/gtest.h>

#include "essais_miseajour.h"
#include "tests/outils/dossier_temporaire.h"

namespace nivoka::miseajour {
namespace {

namespace fs = std::filesystem;

// The folder is the one field gestionInstallation reads, so the others keep their defaults.
Gestion gestionDe(const fs::path& dossier) {
  ApplicationInstallee application;
  application.dossier = dossier;
  return gestionInstallation(application);
}

// Only a folder holding the archive's installation file, as a plain file, replaces itself.
TEST(GestionInstallation, SelonLeDossier) {
  struct Cas {
    const char* nom;
    std::function<void(const fs::path& dossier)> preparer;
    Gestion attendue;
  };
  const Cas cas[] = {
      {"archive dépliée par son utilisateur",
       [](const fs::path& d) { essais::ecrireFichier(d / kFichierInstallation, "x"); }, Gestion::Utilisateur},
      {"paquet du système, sans le fichier", [](const fs::path&) {}, Gestion::Systeme},
      {"le fichier est un dossier", [](const fs::path& d) { fs::create_directory(d / kFichierInstallation); },
       Gestion::Systeme},
      {"le fichier est un lien",
       [](const fs::path& d) {
         // The link leads to a real plain file, so following it would give Utilisateur;
         // symlink_status looks at the link itself, which is refused.
         essais::ecrireFichier(d / "ailleurs.txt", "x");
         fs::create_symlink("ailleurs.txt", d / kFichierInstallation);
       },
       Gestion::Systeme},
      {"dossier absent", [](const fs::path& d) { fs::remove_all(d); }, Gestion::Systeme},
  };
  for (const Cas& c : cas) {
    essais::DossierTemporaire racine;
    const fs::path dossier = racine.chemin() / "nivoka-pisciculture";
    fs::create_directory(dossier);
    c.preparer(dossier);
    EXPECT_EQ(gestionDe(dossier), c.attendue) << c.nom;
  }
  EXPECT_EQ(nomGestion(Gestion::Utilisateur), "utilisateur");
  EXPECT_EQ(nomGestion(Gestion::Systeme), "systeme");
}

// The system's own folders are never the user's to replace, whoever runs the application.
TEST(GestionInstallation, DossiersDuSysteme) {
  // None of these holds the installation file, so the answer stays Systeme even for an
  // administrator who could write there.
  for (const char* dossier : {"/usr/bin", "/proc/self", "/nulle-part"}) {
    EXPECT_EQ(gestionDe(dossier), Gestion::Systeme) << dossier;
  }
}

}  // namespace
}  // namespace nivoka::miseajour
