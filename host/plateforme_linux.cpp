#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "plateforme.h"

namespace nivoka::plateforme {

namespace {

// wx calls this from the event loop, not from the signal itself, so touching windows is safe here.
void fermerSurSignal(int) {
  if (wxTheApp == nullptr) return;
  try {
    if (wxWindow* fenetre = wxTheApp->GetTopWindow()) {
      fenetre->Close(true);
      // No window event follows a signal, so wake the idle processing that deletes the closed window
      // and ends the loop.
      wxWakeUpIdle();
      return;
    }
  } catch (...) {
    // The loop must end all the same.
  }
  wxTheApp->ExitMainLoop();
}

std::string variable(const char* nom) {
  const char* valeur = std::getenv(nom);
  return valeur != nullptr ? std::string(valeur) : std::string();
}

}  // namespace

std::string_view nomSysteme() { return "linux"; }

std::optional<std::string> affichageAbsent() {
  // GTK would still probe its other backends, and one of them creates ~/.cache on the way.
  if (variable("DISPLAY").empty() && variable("WAYLAND_DISPLAY").empty()) {
    return "aucun affichage graphique (ni DISPLAY ni WAYLAND_DISPLAY n'est défini)";
  }
  return std::nullopt;
}

std::string raisonEchecAffichage() {
  std::string raison = "impossible d'ouvrir l'affichage graphique";
  if (const std::string x11 = variable("DISPLAY"); !x11.empty()) raison += " (DISPLAY=" + x11 + ")";
  return raison;
}

void installerFermetureSurDemande() {
  if (wxTheApp == nullptr) return;
  wxTheApp->SetSignalHandler(SIGTERM, &fermerSurSignal);
  wxTheApp->SetSignalHandler(SIGINT, &fermerSurSignal);
}

std::optional<std::filesystem::path> cheminExecutable() {
  std::error_code erreur;
  std::filesystem::path chemin = std::filesystem::read_symlink("/proc/self/exe", erreur);
  if (erreur || chemin.empty()) return std::nullopt;
  return chemin;
}

std::string relancer(const std::filesystem::path& executable, std::span<char* const> arguments) {
  // The window system's and the core's descriptors must not reach the new process.
  ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
  std::vector<char*> argv(arguments.begin(), arguments.end());
  argv.push_back(nullptr);
  ::execv(executable.c_str(), argv.data());
  return std::strerror(errno);
}

}  // namespace nivoka::plateforme
