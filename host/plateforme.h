#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// What differs from one operating system to another. Each system has its own file
// (plateforme_linux.cpp here; plateforme_macos.mm and plateforme_windows.cpp beside it), so the rest
// of the host carries no #ifdef.
namespace nivoka::plateforme {

// The operating system the host was built for: "linux", "macos" or "windows".
std::string_view nomSysteme();

// The processor architecture of the build, as the compiler names it: "x86_64", "aarch64", …
std::string_view architecture();

// "linux / x86_64": what the page shows as the platform.
std::string nomPlateforme();

// Why no window can be shown, when the environment already says so (on Linux: no display named);
// nothing when the window system is worth trying. Checked before the toolkit starts, so that a start
// without a display touches nothing.
std::optional<std::string> affichageAbsent();

// The reason given when the window system was tried and refused to start.
std::string raisonEchecAffichage();

// Closes the window normally (stopping the command worker, closing the database) when the session
// asks the process to end, instead of dying mid-command. Call once the application object exists.
void installerFermetureSurDemande();

// The running program's path, read at start: an update swaps its folder, after which the system would
// name the old one. Nothing when the system does not say.
std::optional<std::filesystem::path> cheminExecutable();

// Replaces this process with `executable` started with the same arguments (after an update). Returns
// only on failure, with the system's reason.
std::string relancer(const std::filesystem::path& executable, std::span<char* const> arguments);

}  // namespace nivoka::plateforme
