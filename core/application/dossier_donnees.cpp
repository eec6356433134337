#include <cstdlib>

#include "api/noyau.h"
#include "application/configuration.h"

namespace nivoka {

namespace {

std::filesystem::path variable(const char* nom) {
  const char* valeur = std::getenv(nom);
  return valeur && *valeur ? std::filesystem::path(valeur) : std::filesystem::path();
}

}  // namespace

// Bound to the application identifier, never to the executable's location, so that every start on
// the same account sees the same data.
std::filesystem::path dossierDonneesParDefaut() {
#if defined(_WIN32)
  std::filesystem::path base = variable("APPDATA");
#elif defined(__APPLE__)
  std::filesystem::path base = variable("HOME") / "Library" / "Application Support";
#else
  std::filesystem::path base = variable("XDG_DATA_HOME");
  if (base.empty()) base = variable("HOME") / ".local" / "share";
#endif
  return base / configuration::kIdentifiant;
}

}  // namespace nivoka
