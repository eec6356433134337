#include "installation.h"

#include <system_error>

#include "systeme.h"

namespace nivoka::miseajour {

namespace fs = std::filesystem;

Gestion gestionInstallation(const ApplicationInstallee& application) {
  std::error_code erreur;
  const fs::path dossier = fs::weakly_canonical(application.dossier, erreur);
  if (erreur || !fs::is_directory(fs::symlink_status(dossier, erreur))) return Gestion::Systeme;
  if (!fs::is_regular_file(fs::symlink_status(dossier / kFichierInstallation, erreur)))
    return Gestion::Systeme;
  // The swap writes the folder's parent (the fresh folder, then the kept old one) as well as the folder.
  if (!systeme::dossierModifiable(dossier) || !systeme::dossierModifiable(dossier.parent_path())) {
    return Gestion::Systeme;
  }
  return Gestion::Utilisateur;
}

std::string_view nomGestion(Gestion gestion) {
  return gestion == Gestion::Utilisateur ? "utilisateur" : "systeme";
}

}  // namespace nivoka::miseajour
