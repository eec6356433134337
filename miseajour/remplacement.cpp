/*
 * Puts a freshly unpacked folder in the place of an installed application, and undoes it when the
 * new program does not prove itself. remplacer unpacks into a DossierNeuf, checks the content,
 * exchanges the two folders, runs the program from its final place, then sets the old folder
 * aside. DossierNeuf holds a name, not a content: after the exchange that name leads to the old
 * version, after a swap back to the new one, after the final rename to nothing. What its
 * destructor deletes thus depends on the order of these steps.
 */
#include "remplacement.h"

#include <stdlib.h>

#include <system_error>

#include "erreur.h"
#include "installation.h"
#include "systeme.h"

namespace nivoka::miseajour {

namespace fs = std::filesystem;

namespace {

// A folder made for this installation; removed with what it holds unless kept.
class DossierNeuf {
 public:
  explicit DossierNeuf(const fs::path& application) {
    // The folder shares the application's parent, so that it can later be exchanged and renamed in
    // place: /opt/app gives /opt/.app.nouvelle-XXXXXX, whose six X mkdtemp rewrites in the string
    // itself.
    std::string modele =
        (application.parent_path() / ("." + application.filename().string() + ".nouvelle-XXXXXX")).string();
    if (::mkdtemp(modele.data()) == nullptr) {
      throw ErreurMiseAJour("aucun dossier n'a pu être créé à côté de l'application (" +
                            raisonSysteme(errno) + ")");
    }
    chemin_ = modele;
  }
  ~DossierNeuf() {
    if (garde_) return;
    // A destructor may run while an exception is passing, so errors are dropped; a path already
    // renamed away is not an error.
    std::error_code ignore;
    fs::remove_all(chemin_, ignore);
  }
  DossierNeuf(const DossierNeuf&) = delete;
  DossierNeuf& operator=(const DossierNeuf&) = delete;
  const fs::path& chemin() const { return chemin_; }
  // When it holds the only copy of the old version.
  void garder() { garde_ = true; }

 private:
  fs::path chemin_;
  bool garde_ = false;
};

std::string texteVersion(std::string sortie) {
  while (!sortie.empty() && (sortie.back() == '\n' || sortie.back() == '\r' || sortie.back() == ' '))
    sortie.pop_back();
  return sortie;
}

}  // namespace

fs::path dossierPrecedent(const fs::path& dossier) {
  return dossier.parent_path() / (dossier.filename().string() + ".precedente");
}

void remplacer(std::span<const unsigned char> archive, const ApplicationInstallee& application,
               const VersionSemantique& version) {
  std::error_code erreur;
  const fs::path dossier = fs::weakly_canonical(application.dossier, erreur);
  // weakly_canonical accepts a path whose end does not exist, so this check is what refuses it.
  if (erreur || !fs::is_directory(fs::symlink_status(dossier))) {
    throw ErreurMiseAJour("le dossier de l'application est introuvable");
  }
  // Whoever calls, a folder that no update archive put in place (a system package's) is never swapped.
  if (!fs::is_regular_file(fs::symlink_status(dossier / kFichierInstallation, erreur))) {
    throw ErreurMiseAJour(
        "le dossier « " + dossier.string() +
        " » n'a pas été installé depuis une archive de mise à jour : il n'est pas remplacé");
  }
  const fs::perms droits = fs::status(dossier).permissions();

  DossierNeuf neuf(dossier);
  deballer(archive, neuf.chemin(), application.limites);
  const fs::path programme = neuf.chemin() / application.programme;
  const fs::file_status etat = fs::symlink_status(programme);
  if (!fs::is_regular_file(etat) || (etat.permissions() & fs::perms::owner_exec) == fs::perms::none) {
    throw ErreurMiseAJour("l'archive ne contient pas le programme « " + application.programme.string() +
                          " »");
  }
  // Without it the next version could not replace this one.
  if (!fs::is_regular_file(fs::symlink_status(neuf.chemin() / kFichierInstallation, erreur))) {
    throw ErreurMiseAJour("l'archive ne contient pas le fichier « " + std::string(kFichierInstallation) +
                          " »");
  }
  // mkdtemp makes the folder private; the application's folder keeps the rights it had.
  fs::permissions(neuf.chemin(), droits, erreur);

  // Outside the try block: if this exchange fails nothing has moved, and swapping again would put
  // the unchecked folder in place.
  systeme::echangerDossiers(neuf.chemin(), dossier);
  // From here the fresh folder's name holds the old version; any failure swaps them back.
  try {
    const auto annoncee = systeme::versionAnnoncee(dossier / application.programme, application.delaiVersion);
    if (!annoncee) throw ErreurMiseAJour("la nouvelle version ne démarre pas sur cet ordinateur");
    const auto lue = lireVersion(texteVersion(*annoncee));
    // Build metadata does not count: 1.4.0+abc passes for 1.4.0, while 1.4.0-beta.2 does not.
    if (!lue || *lue != version) {
      throw ErreurMiseAJour("le programme installé annonce la version « " + texteVersion(*annoncee) +
                            " » au lieu de la version publiée");
    }
    const fs::path precedent = dossierPrecedent(dossier);
    // Done only once the new program has answered, and needed because a rename cannot replace a
    // folder that has content; a missing one is no error.
    fs::remove_all(precedent, erreur);
    if (erreur)
      throw ErreurMiseAJour("l'ancienne version précédente n'a pas pu être retirée (" +
                            raisonSysteme(erreur.value()) + ")");
    // The last step that can fail, so the catch block still finds the old version under neuf's
    // name.
    fs::rename(neuf.chemin(), precedent, erreur);
    if (erreur)
      throw ErreurMiseAJour("l'ancienne version n'a pas pu être mise de côté (" +
                            raisonSysteme(erreur.value()) + ")");
  } catch (const std::exception& echec) {
    try {
      // The exchange is its own inverse; afterwards neuf names the new version, which its
      // destructor removes.
      systeme::echangerDossiers(neuf.chemin(), dossier);
    } catch (const ErreurMiseAJour& retour) {
      neuf.garder();
      throw ErreurMiseAJour(std::string(echec.what()) + " ; l'ancienne version est restée dans « " +
                            neuf.chemin().string() + " » : " + retour.what());
    }
    throw;
  }
}

}  // namespace nivoka::miseajour
