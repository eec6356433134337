#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "installation.h"
#include "manifeste.h"
#include "remplacement.h"
#include "transfert.h"

namespace nivoka::miseajour {

struct ReglagesMiseAJour {
  // The manifest endpoints, tried in order until one answers a readable manifest or a 204.
  std::vector<std::string> adresses;
  // The Base64 form of the maker's minisign public-key file; empty when this build has none (the check
  // still answers, an installation is refused).
  std::string clePublique;
  std::string versionCourante;
  // The manifest's key for this machine: "linux-x86_64", "darwin-aarch64"…
  std::string plateforme;
  ApplicationInstallee application;
  ReglagesTransfert transfert;
  LimitesTransfert manifeste{64 * 1024, std::chrono::seconds(10), std::chrono::seconds(30)};
  // An archive may take long on a slow line; a stalled one still ends with the total delay.
  LimitesTransfert archive{512 * 1024 * 1024, std::chrono::seconds(15), std::chrono::hours(2)};
};

// What this build's CMake settings say: endpoints, key and running version. The caller adds the
// platform and the application folder.
ReglagesMiseAJour reglagesDeConstruction();

// A newer version published for this machine.
struct MiseAJourDisponible {
  std::string version;
  VersionSemantique versionLue;
  std::string notes;
  std::string datePublication;
  Paquet paquet;
};

class MiseAJour {
 public:
  // Throws ErreurMiseAJour when the running version is not a semantic version.
  explicit MiseAJour(ReglagesMiseAJour reglages);
  ~MiseAJour();
  MiseAJour(const MiseAJour&) = delete;
  MiseAJour& operator=(const MiseAJour&) = delete;

  // Nothing when the newest published version is not above the running one (no downgrade), nor above
  // one this updater already installed (waiting for a restart), or an endpoint answers 204. Throws
  // ErreurMiseAJour when no endpoint gave an answer. A stop requested on `arret` ends it with "téléchargement
  // interrompu".
  std::optional<MiseAJourDisponible> verifier(std::stop_token arret = {}) const;

  // Who updates the installed application: only an installation its user owns replaces itself.
  Gestion gestion() const;

  // The right to install, held by one caller at a time; released when destroyed.
  class Reservation {
   public:
    Reservation(Reservation&& autre) noexcept;
    Reservation& operator=(Reservation&&) = delete;
    ~Reservation();

   private:
    friend class MiseAJour;
    explicit Reservation(std::atomic<bool>& enCours) : enCours_(&enCours) {}
    std::atomic<bool>* enCours_;
  };
  // Nothing while another installation is running.
  std::optional<Reservation> reserver();

  // Checks again, downloads this platform's archive (progress to `suivi`), verifies its signature
  // over the exact bytes, then replaces the application. Throws ErreurMiseAJour; a failure replaces
  // nothing. An installation the system owns is refused before anything is asked of the network. A stop
  // requested on `arret` (the window closing) ends the download at once.
  void installer(const Reservation& reservation, const SuiviProgres& suivi, std::stop_token arret = {}) const;

  // The refusal of a second installation while one runs.
  static constexpr const char* kInstallationEnCours = "une installation de mise à jour est déjà en cours";

 private:
  VersionSemantique versionEnPlace() const;

  ReglagesMiseAJour reglages_;
  mutable std::mutex verrou_;
  mutable VersionSemantique versionCourante_;  // the running one, then the one installed
  std::atomic<bool> installationEnCours_ = false;
};

// The page's view of a check: null, or {"version", "body"} (body: the notes, "" when none).
nlohmann::ordered_json versJson(const std::optional<MiseAJourDisponible>& disponible);

// A progress event for the page: {"evenement":"Started","longueurTotale":n|null},
// {"evenement":"Progress","longueurMorceau":n} or {"evenement":"Finished"}.
nlohmann::ordered_json versJson(const EvenementProgres& evenement);

}  // namespace nivoka::miseajour
