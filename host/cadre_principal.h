#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include <wx/frame.h>

namespace nivoka {

class Noyau;
class Pont;
class VueWeb;

// The window "main": title, sizes, menu and the web view filling it. Built hidden in three steps so
// that a start-up failure shows nothing: construct, creerVueWeb(), then demarrer() once the core is
// open; the application shows it after that.
class CadrePrincipal final : public wxFrame {
 public:
  CadrePrincipal();
  ~CadrePrincipal() override;

  // Throws std::runtime_error when the web view cannot be created.
  void creerVueWeb();

  // Connects the page to the open core and loads the application page. `executable` is the program
  // whose folder an update replaces; `demanderRedemarrage` is called before the window closes for a
  // restart the page asked for.
  void demarrer(std::shared_ptr<Noyau> noyau, bool trace, const std::filesystem::path& executable,
                std::function<void()> demanderRedemarrage);

 private:
  // The initial size, or the screen's work area where that is smaller, and the position in it.
  void placerDansLEcran();
  void lierMenus();
  void surFermeture(wxCloseEvent& evenement);

  // Declared before the bridge: the bridge runs scripts in the view, so it must go first.
  std::unique_ptr<VueWeb> vue_;
  std::unique_ptr<Pont> pont_;
};

}  // namespace nivoka
