#pragma once

#include <string_view>

#include <wx/app.h>

#include "options.h"

namespace nivoka {

// Writes the start-up failure line on the standard error stream:
// "Erreur pendant le démarrage de NIVOKA Pisciculture Pro: <erreur>".
void signalerEchecDemarrage(std::string_view erreur);

// The desktop application: opens the display, builds the window hidden, opens the core, then shows
// the page. Any failure on the way prints the start-up failure line and shows nothing.
class ApplicationNivoka final : public wxApp {
 public:
  explicit ApplicationNivoka(OptionsLancement options);

  bool Initialize(int& argc, wxChar** argv) override;
  bool OnInit() override;

 private:
  OptionsLancement options_;
};

}  // namespace nivoka
