#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "mise_a_jour.h"

namespace nivoka {

// The update commands only the desktop host answers (the browser-mode server has no application
// folder to replace): update_check answers null or {version, body}; update_mode answers who updates
// this installation, "utilisateur" (it replaces itself) or "systeme" (the system's package manager
// does); update_install downloads, verifies and installs, handing each progress event to the page as
// a script, and answers null; the bridge answers app_restart itself. Answers are the core's envelope.
class CommandesMiseAJour {
 public:
  static constexpr std::string_view kVerifier = "update_check";
  static constexpr std::string_view kInstaller = "update_install";
  static constexpr std::string_view kRedemarrer = "app_restart";
  static constexpr std::string_view kGestion = "update_mode";

  explicit CommandesMiseAJour(miseajour::ReglagesMiseAJour reglages);

  static bool connait(std::string_view commande);

  std::string verifier(std::stop_token arret) const;
  std::string gestion() const;

  // The right to install, taken when the request arrives so that a second one is refused at once
  // rather than queued behind the first; nothing while one runs.
  std::optional<miseajour::MiseAJour::Reservation> reserver();
  static std::string refusInstallationEnCours();

  std::string installer(const miseajour::MiseAJour::Reservation& reservation,
                        const std::function<void(const std::string& script)>& progres,
                        std::stop_token arret) const;

 private:
  miseajour::MiseAJour miseAJour_;
};

// This build's update settings for the program at `executable`: its folder is the one replaced.
miseajour::ReglagesMiseAJour reglagesMiseAJour(const std::filesystem::path& executable);

// The script that hands one progress event to the page, if it listens:
// window.__nivokaProgresMiseAJour({"evenement":"Progress","longueurMorceau":65536}).
std::string scriptProgres(const miseajour::EvenementProgres& evenement);

}  // namespace nivoka
