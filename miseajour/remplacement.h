#pragma once

#include <chrono>
#include <filesystem>
#include <span>
#include <string>

#include "deballage.h"
#include "version.h"

namespace nivoka::miseajour {

// The installed application: its folder, and its program inside it.
struct ApplicationInstallee {
  std::filesystem::path dossier;
  std::filesystem::path programme = "nivoka";
  // How long the new program may take to answer --version.
  std::chrono::milliseconds delaiVersion{20'000};
  LimitesDeballage limites;
};

// Where the replaced version is kept: "<dossier>.precedente", beside it.
std::filesystem::path dossierPrecedent(const std::filesystem::path& dossier);

// Installs a verified archive over a folder that one was unpacked into (it holds kFichierInstallation,
// installation.h): unpacks it into a fresh folder beside the application, checks that its program and
// kFichierInstallation are there, swaps the two folders in one step, checks that the new program answers
// `--version` with `version`, then keeps the old folder as dossierPrecedent (replacing the one an
// earlier update left). Any failure puts the old folder back, removes the new one and throws
// ErreurMiseAJour.
void remplacer(std::span<const unsigned char> archive, const ApplicationInstallee& application,
               const VersionSemantique& version);

}  // namespace nivoka::miseajour
