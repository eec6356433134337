#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

// What differs from one system to another for an installation: one file per system
// (systeme_linux.cpp here), chosen by nivoka_fichier_systeme.
namespace nivoka::miseajour::systeme {

// Swaps two folders of the same parent in one step: no moment where neither is in place. Throws
// ErreurMiseAJour.
void echangerDossiers(const std::filesystem::path& a, const std::filesystem::path& b);

// Whether this process may create, rename and remove entries in `dossier` (its own rights, as the
// system checks them: owner, mode, read-only disk).
bool dossierModifiable(const std::filesystem::path& dossier);

// What `programme --version` prints on its standard output, when it exits 0 within `delai`; nothing
// when it cannot start, fails, or takes longer (it is then killed).
std::optional<std::string> versionAnnoncee(const std::filesystem::path& programme,
                                           std::chrono::milliseconds delai);

}  // namespace nivoka::miseajour::systeme
