/*
 * Puts the updater's results and failures into the envelopes the page reads, and prepares its
 * settings and progress scripts. An installation takes two steps: reserver gives a Reservation, or
 * nothing while another is held, and installer needs that Reservation; refusInstallationEnCours is
 * the answer for the second case. Checks, reservations and installations share the single
 * miseAJour_.
 */
#include "commandes_mise_a_jour.h"

#include <utility>

#include "commandes_fichiers.h"
#include "erreur.h"
#include "plateforme.h"

namespace nivoka {

CommandesMiseAJour::CommandesMiseAJour(miseajour::ReglagesMiseAJour reglages)
    : miseAJour_(std::move(reglages)) {}

bool CommandesMiseAJour::connait(std::string_view commande) {
  return commande == kVerifier || commande == kInstaller || commande == kRedemarrer || commande == kGestion;
}

std::string CommandesMiseAJour::verifier(std::stop_token arret) const {
  try {
    return enveloppeValeur(miseajour::versJson(miseAJour_.verifier(std::move(arret))));
  } catch (const std::exception& erreur) {
    return enveloppeRefus(erreur.what());
  }
}

std::string CommandesMiseAJour::gestion() const {
  return enveloppeValeur(std::string(miseajour::nomGestion(miseAJour_.gestion())));
}

std::optional<miseajour::MiseAJour::Reservation> CommandesMiseAJour::reserver() {
  return miseAJour_.reserver();
}

std::string CommandesMiseAJour::refusInstallationEnCours() {
  return enveloppeRefus(miseajour::MiseAJour::kInstallationEnCours);
}

std::string CommandesMiseAJour::installer(const miseajour::MiseAJour::Reservation& reservation,
                                          const std::function<void(const std::string& script)>& progres,
                                          std::stop_token arret) const {
  try {
    // Events reach progres as finished scripts, so the caller only has to run them. A
    // std::exception thrown on the way, by progres included, becomes a refusal with its message.
    miseAJour_.installer(
        reservation,
        [&progres](const miseajour::EvenementProgres& evenement) { progres(scriptProgres(evenement)); },
        std::move(arret));
    // Success has nothing to report, so the page gets "valeur":null and tells it from a refusal by
    // "ok".
    return enveloppeValeur(nullptr);
  } catch (const std::exception& erreur) {
    return enveloppeRefus(erreur.what());
  }
}

miseajour::ReglagesMiseAJour reglagesMiseAJour(const std::filesystem::path& executable) {
  // The build's settings come first; only what depends on the machine and the program's path is
  // replaced. "/opt/nivoka-pisciculture/nivoka" gives the folder "/opt/nivoka-pisciculture" and
  // the program "nivoka".
  miseajour::ReglagesMiseAJour reglages = miseajour::reglagesDeConstruction();
  reglages.plateforme = miseajour::clePlateforme(plateforme::nomSysteme(), plateforme::architecture());
  reglages.application.dossier = executable.parent_path();
  reglages.application.programme = executable.filename();
  return reglages;
}

std::string scriptProgres(const miseajour::EvenementProgres& evenement) {
  const std::string json = miseajour::versJson(evenement).dump();
  // JSON text is embedded unquoted as a JS object expression. The leading test makes the script do
  // nothing on a page that has not defined the function.
  return "if (window.__nivokaProgresMiseAJour) window.__nivokaProgresMiseAJour(" + json + ");";
}

}  // namespace nivoka
