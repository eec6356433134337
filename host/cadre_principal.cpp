#include "cadre_principal.h"

#include <cstdio>
#include <exception>
#include <string>

#include <wx/aboutdlg.h>
#include <wx/display.h>
#include <wx/menu.h>

#include "api/noyau.h"
#include "application/configuration.h"
#include "icone.h"
#include "menu_principal.h"
#include "pont.h"
#include "taille_fenetre.h"
#include "vue_web.h"

namespace nivoka {

namespace {

constexpr const char* kNomFenetre = "main";
const wxSize kTailleInitiale(1440, 900);
const wxSize kTailleMinimale(1000, 700);

// Menu handlers run from the GTK main loop: nothing may escape them.
template <typename Action>
auto protege(Action action) {
  // The action is copied into the handler, because the handler outlives the call that binds it.
  // After an exception the message is printed and the window carries on.
  return [action](wxCommandEvent&) {
    try {
      action();
    } catch (const std::exception& erreur) {
      std::fprintf(stderr, "nivoka: menu : %s\n", erreur.what());
    } catch (...) {
      std::fprintf(stderr, "nivoka: menu : erreur inattendue\n");
    }
  };
}

void montrerAPropos(wxWindow* parent) {
  wxAboutDialogInfo informations;
  informations.SetName(wxString::FromUTF8(configuration::kNomProduit));
  informations.SetVersion(wxString::FromUTF8(configuration::kVersion));
  informations.SetDescription(wxString::FromUTF8(configuration::kDescriptionPaquet));
  informations.SetCopyright(wxString::FromUTF8(std::string("Éditeur : ") + configuration::kEditeur));
  if (const wxIcon icone = iconeApplication(); icone.IsOk()) informations.SetIcon(icone);
  wxAboutBox(informations, parent);
}

}  // namespace

CadrePrincipal::CadrePrincipal()
    : wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(configuration::kNomProduit), wxDefaultPosition,
              wxDefaultSize, wxDEFAULT_FRAME_STYLE, kNomFenetre) {
  if (const wxIcon icone = iconeApplication(); icone.IsOk()) SetIcon(icone);
  SetMenuBar(creerBarreMenus());
  // The client area is what the page gets; sizes are logical pixels on every platform.
  SetClientSize(FromDIP(kTailleInitiale));
  SetMinClientSize(FromDIP(kTailleMinimale));
  placerDansLEcran();
  lierMenus();
  Bind(wxEVT_CLOSE_WINDOW, &CadrePrincipal::surFermeture, this);
}

// Defined here because the header only declares VueWeb and Pont, and std::unique_ptr needs the
// full types to delete them.
CadrePrincipal::~CadrePrincipal() = default;

// Most laptops sold in the Sahel have a 1366 × 768 screen: the window then fills the screen's work area
// instead of opening with its title bar and menu out of reach.
void CadrePrincipal::placerDansLEcran() {
  const int numero = wxDisplay::GetFromWindow(this);
  const wxDisplay ecran(numero == wxNOT_FOUND ? 0U : static_cast<unsigned>(numero));
  const wxRect zone = ecran.GetClientArea();
  const wxSize decorations = GetSize() - GetClientSize();
  const wxSize initiale = FromDIP(kTailleInitiale);
  const wxSize minimale = FromDIP(kTailleMinimale);
  const Placement placement =
      placerFenetre({zone.x, zone.y, zone.width, zone.height}, {decorations.x, decorations.y},
                    {initiale.x, initiale.y}, {minimale.x, minimale.y});
  SetClientSize(placement.interieur.largeur, placement.interieur.hauteur);
  Move(placement.x, placement.y);
}

void CadrePrincipal::creerVueWeb() { vue_ = std::make_unique<VueWeb>(this); }

void CadrePrincipal::demarrer(std::shared_ptr<Noyau> noyau, bool trace,
                              const std::filesystem::path& executable,
                              std::function<void()> demanderRedemarrage) {
  pont_ = std::make_unique<Pont>(
      std::move(noyau), [this](const std::string& script) { vue_->executerScript(script); }, trace,
      executable,
      [this, demanderRedemarrage = std::move(demanderRedemarrage)] {
        // The request is recorded before closing starts, so it is already set when the program
        // reads it after the window has gone.
        demanderRedemarrage();
        // Closes as the menu's Quit does: the running command finishes, the core closes.
        Close();
      });
  // The bridge already exists when the view gets a callback that uses it, and the page loads last,
  // so its first message finds both directions connected.
  vue_->installer([this](const std::string& texte) { pont_->recevoir(texte); }, trace);
  vue_->chargerApplication();
  vue_->donnerFocus();
}

void CadrePrincipal::lierMenus() {
  Bind(wxEVT_MENU, protege([this] { montrerAPropos(this); }), wxID_ABOUT);
  Bind(wxEVT_MENU, protege([this] { Close(); }), wxID_EXIT);
  Bind(wxEVT_MENU, protege([this] { Close(); }), wxID_CLOSE);

  // This desktop has no services menu and no other application windows to hide.
  GetMenuBar()->Enable(wxID_OSX_SERVICES, false);
  GetMenuBar()->Enable(wxID_OSX_HIDEOTHERS, false);
  Bind(wxEVT_MENU, protege([this] { Iconize(true); }), wxID_OSX_HIDE);
  Bind(wxEVT_MENU, protege([this] {
         // Raise() changes the stacking order only, so a minimised window is restored first.
         if (IsIconized()) Iconize(false);
         Raise();
       }),
       wxID_OSX_SHOWALL);

  // Turns a VueWeb method into a menu handler. The menus are bound in the constructor, before
  // creerVueWeb(), so the view is tested at each click rather than when binding.
  const auto versVue = [this](void (VueWeb::*action)()) {
    return protege([this, action] {
      if (vue_) (vue_.get()->*action)();
    });
  };
  Bind(wxEVT_MENU, versVue(&VueWeb::annuler), wxID_UNDO);
  Bind(wxEVT_MENU, versVue(&VueWeb::retablir), wxID_REDO);
  Bind(wxEVT_MENU, versVue(&VueWeb::couper), wxID_CUT);
  Bind(wxEVT_MENU, versVue(&VueWeb::copier), wxID_COPY);
  Bind(wxEVT_MENU, versVue(&VueWeb::coller), wxID_PASTE);
  Bind(wxEVT_MENU, versVue(&VueWeb::toutSelectionner), wxID_SELECTALL);

  Bind(wxEVT_MENU, protege([this] { ShowFullScreen(!IsFullScreen()); }), kIdPleinEcran);
  Bind(wxEVT_MENU, protege([this] { Iconize(true); }), wxID_ICONIZE_FRAME);
  Bind(wxEVT_MENU, protege([this] { Maximize(!IsMaximized()); }), wxID_MAXIMIZE_FRAME);
}

void CadrePrincipal::surFermeture(wxCloseEvent&) {
  // The worker must stop while the core and the view still exist: the command in progress finishes,
  // the waiting ones are dropped.
  try {
    // There is no bridge if the window closes before demarrer() has created it.
    if (pont_) pont_->arreter();
  } catch (const std::exception& erreur) {
    std::fprintf(stderr, "nivoka: arrêt des commandes : %s\n", erreur.what());
  }
  // Reached even when stopping throws a standard exception, so the window still goes away. wx
  // delays the actual deletion of a top-level window, which lets this handler finish first.
  Destroy();
}

}  // namespace nivoka
