#include <unistd.h>

#include <cstdlib>

#include "reglages.h"

namespace nivoka {

std::string ouvreurDuSysteme() { return "xdg-open"; }

ReglagesFichiers reglagesDuSysteme() {
  ReglagesFichiers reglages;
  // getenv at each call: the desktop session may set HOME after start-up, and tests run the server
  // with a HOME of their own.
  reglages.environnement = [](const std::string& nom) -> std::optional<std::string> {
    const char* valeur = std::getenv(nom.c_str());
    if (valeur == nullptr) return std::nullopt;
    return std::string(valeur);
  };
  reglages.telechargementsXdg = true;
  reglages.dossierTemporaire = [] {
    std::error_code erreur;
    std::filesystem::path dossier = std::filesystem::temp_directory_path(erreur);
    return erreur ? std::filesystem::path() : dossier;
  };
  reglages.horloge = [] {
    return std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now());
  };
  reglages.pid = static_cast<long long>(getpid());
  reglages.ouvreur = ouvreurDuSysteme();
  return reglages;
}

}  // namespace nivoka
