#include "application.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include <wx/log.h>

#include "api/noyau.h"
#include "application/configuration.h"
#include "cadre_principal.h"
#include "plateforme.h"
#include "stockage/horloge.h"

namespace nivoka {

void signalerEchecDemarrage(std::string_view erreur) {
  std::fprintf(stderr, "Erreur pendant le démarrage de %s: %.*s\n", configuration::kNomProduit,
               static_cast<int>(erreur.size()), erreur.data());
  std::fflush(stderr);
}

ApplicationNivoka::ApplicationNivoka(OptionsLancement options,
                                     std::optional<std::filesystem::path> executable,
                                     DemandeRedemarrage& redemarrage)
    : options_(std::move(options)), executable_(std::move(executable)), redemarrage_(redemarrage) {
  SetAppName(wxString::FromUTF8(configuration::kIdentifiant));
  SetAppDisplayName(wxString::FromUTF8(configuration::kNomProduit));
  SetVendorName(wxString::FromUTF8(configuration::kEditeur));
}

bool ApplicationNivoka::Initialize(int& argc, wxChar** argv) {
  if (const std::optional<std::string> absent = plateforme::affichageAbsent()) {
    signalerEchecDemarrage(*absent);
    return false;
  }
  bool ouvert = false;
  {
    // wx would log its own English line; the failure line below says it once, in French.
    wxLogNull silence;
    ouvert = wxApp::Initialize(argc, argv);
  }
  if (!ouvert) signalerEchecDemarrage(plateforme::raisonEchecAffichage());
  return ouvert;
}

bool ApplicationNivoka::OnInit() {
  // wxApp::OnInit is not called: it would parse the command line again, and main() already did.
  CadrePrincipal* cadre = nullptr;
  try {
    cadre = new CadrePrincipal();  // a top-level window: wx deletes it after Destroy()
    cadre->creerVueWeb();

    // The core writes nothing before ouvrir(), and ouvrir() comes only once the window exists.
    auto noyau = std::make_shared<Noyau>(options_.dossierDonnees.value_or(dossierDonneesParDefaut()),
                                         std::make_shared<HorlogeSysteme>());
    // The window shows the page at once, and the page the data's preparation until the core is ready.
    noyau->ouvrirSansAttendre();

    cadre->demarrer(std::move(noyau), options_.trace, executable_.value_or(std::filesystem::path()),
                    [&redemarrage = redemarrage_] { redemarrage.demander(); });
    plateforme::installerFermetureSurDemande();
    SetTopWindow(cadre);
    cadre->Show();
    return true;
  } catch (const std::exception& erreur) {
    signalerEchecDemarrage(erreur.what());
  } catch (...) {
    signalerEchecDemarrage("erreur inattendue");
  }
  if (cadre != nullptr) cadre->Destroy();
  return false;
}

}  // namespace nivoka
