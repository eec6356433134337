#include <cstdio>
#include <exception>
#include <span>

#include <wx/app.h>

#include "application.h"
#include "application/memoire.h"
#include "mise_a_jour.h"
#include "options.h"
#include "plateforme.h"

// The command line is read here, before wx and GTK see it, so that a wrong option fails with the
// start-up failure line and nothing else happens.
int main(int argc, char** argv) {
  nivoka::unSeulTasMemoire();
  nivoka::OptionsLancement options;
  try {
    options = nivoka::lireOptions(std::span<const char* const>(argv, static_cast<std::size_t>(argc)));
  } catch (const std::exception& erreur) {
    nivoka::signalerEchecDemarrage(erreur.what());
    return 2;
  }
  if (options.version) {
    std::printf("%s\n", nivoka::miseajour::reglagesDeConstruction().versionCourante.c_str());
    return 0;
  }
  // Read before anything can swap the application's folder.
  const auto executable = nivoka::plateforme::cheminExecutable();
  nivoka::DemandeRedemarrage redemarrage;
  // wx owns the application object from here and deletes it when wxEntry returns.
  wxApp::SetInstance(new nivoka::ApplicationNivoka(std::move(options), executable, redemarrage));
  const int code = wxEntry(argc, argv);
  // The window, the bridge and the core are gone: the new version may open the data.
  if (code == 0 && redemarrage.demandee() && executable) {
    const std::string raison = nivoka::plateforme::relancer(
        *executable, std::span<char* const>(argv, static_cast<std::size_t>(argc)));
    std::fprintf(stderr, "nivoka: redémarrage impossible : %s\n", raison.c_str());
    return 1;
  }
  return code;
}
