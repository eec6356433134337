#include <exception>
#include <span>

#include <wx/app.h>

#include "application.h"
#include "options.h"

// The command line is read here, before wx and GTK see it, so that a wrong option fails with the
// start-up failure line and nothing else happens.
int main(int argc, char** argv) {
  nivoka::OptionsLancement options;
  try {
    options = nivoka::lireOptions(std::span<const char* const>(argv, static_cast<std::size_t>(argc)));
  } catch (const std::exception& erreur) {
    nivoka::signalerEchecDemarrage(erreur.what());
    return 2;
  }
  // wx owns the application object from here and deletes it when wxEntry returns.
  wxApp::SetInstance(new nivoka::ApplicationNivoka(std::move(options)));
  return wxEntry(argc, argv);
}
