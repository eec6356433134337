#pragma once

#include <filesystem>
#include <string_view>

#include "remplacement.h"

namespace nivoka::miseajour {

// The file every update archive carries at its root, and so every folder unpacked from one: the sign
// that the folder is an installation this application replaces itself. A folder without it (the
// Debian package's /usr/bin, a build folder) is never swapped.
inline constexpr std::string_view kFichierInstallation = "installation-utilisateur.txt";

// Who updates the installed application.
enum class Gestion {
  // The update archive unpacked into a folder its user can write: the application replaces itself.
  Utilisateur,
  // Anything else (a system package, a folder only the administrator can write): the system's
  // package manager updates it, the application never replaces it.
  Systeme,
};

// Read at each call: the folder's rights may change while the application runs.
Gestion gestionInstallation(const ApplicationInstallee& application);

// The page's name for it: "utilisateur" or "systeme".
std::string_view nomGestion(Gestion gestion);

// The refusal of an installation the system owns.
inline constexpr const char* kGereeParLeSysteme =
    "cette installation est gérée par le système : son gestionnaire de paquets la met à jour";

}  // namespace nivoka::miseajour
