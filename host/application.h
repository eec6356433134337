#pragma once

#include <atomic>
#include <filesystem>
#include <optional>
#include <string_view>

#include <wx/app.h>

#include "options.h"

namespace nivoka {

// Writes the start-up failure line on the standard error stream:
// "Erreur pendant le démarrage de NIVOKA Pisciculture Pro: <erreur>".
void signalerEchecDemarrage(std::string_view erreur);

// Asked by the page after an update; read by main() once the window and the core are gone.
class DemandeRedemarrage {
 public:
  void demander() { demandee_ = true; }
  bool demandee() const { return demandee_; }

 private:
  std::atomic<bool> demandee_ = false;
};

// The desktop application: opens the display, builds the window hidden, opens the core, then shows
// the page. Any failure on the way prints the start-up failure line and shows nothing.
class ApplicationNivoka final : public wxApp {
 public:
  // `executable` is the program's path read at start (the folder an update replaces).
  ApplicationNivoka(OptionsLancement options, std::optional<std::filesystem::path> executable,
                    DemandeRedemarrage& redemarrage);

  bool Initialize(int& argc, wxChar** argv) override;
  bool OnInit() override;

 private:
  OptionsLancement options_;
  std::optional<std::filesystem::path> executable_;
  DemandeRedemarrage& redemarrage_;
};

}  // namespace nivoka
