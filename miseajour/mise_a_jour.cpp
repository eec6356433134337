/*
 * Finds a newer published version and installs it over the application. A check asks the endpoints
 * in turn and compares the manifest's version with the one in place. An install needs a
 * reservation, repeats that check, downloads the archive, verifies its signature and only then
 * hands the bytes to remplacer. An atomic flag keeps installations apart, and the mutex guards the
 * version in place, which a successful install raises so that later checks no longer offer it.
 */
#include "mise_a_jour.h"

#include <curl/curl.h>

#include <utility>

#include "erreur.h"
#include "minisign.h"

namespace nivoka::miseajour {

MiseAJour::MiseAJour(ReglagesMiseAJour reglages) : reglages_(std::move(reglages)) {
  // Parsed before libcurl starts: a constructor that throws runs no destructor, so a refusal here
  // must not leave a curl_global_init without its cleanup.
  const auto version = lireVersion(reglages_.versionCourante);
  if (!version) throw ErreurMiseAJour("la version de cette application n'est pas un numéro de version");
  versionCourante_ = *version;
  // Reference-counted by libcurl: several updaters in one process are fine.
  if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
    throw ErreurMiseAJour("la bibliothèque réseau n'a pas démarré");
}

MiseAJour::~MiseAJour() { curl_global_cleanup(); }

std::optional<MiseAJourDisponible> MiseAJour::verifier(std::stop_token arret) const {
  if (reglages_.adresses.empty())
    throw ErreurMiseAJour("aucune adresse de mise à jour n'est réglée dans cette version");
  std::string raisons;
  for (std::size_t i = 0; i < reglages_.adresses.size(); ++i) {
    // Outside the try, so a stop seen here leaves the loop instead of being noted as one
    // endpoint's failure.
    if (arret.stop_requested()) throw ErreurMiseAJour("téléchargement interrompu");
    try {
      const ReponseHttp reponse =
          obtenir(reglages_.adresses[i], reglages_.manifeste, reglages_.transfert, {}, arret);
      if (reponse.statut == 204) return std::nullopt;
      Manifeste manifeste = lireManifeste(reponse.corps, reglages_.plateforme);
      // An older manifest also ends the search: with 1.0.4 in place, a 1.0.3 here answers nothing,
      // though the next endpoint may publish 1.1.0. A newer version without an archive for this
      // platform does move on to the next endpoint.
      if (manifeste.versionLue <= versionEnPlace()) return std::nullopt;
      if (!manifeste.paquet) {
        throw ErreurMiseAJour("la version " + manifeste.version + " n'est pas publiée pour " +
                              reglages_.plateforme);
      }
      return MiseAJourDisponible{std::move(manifeste.version), std::move(manifeste.versionLue),
                                 std::move(manifeste.notes), std::move(manifeste.datePublication),
                                 std::move(*manifeste.paquet)};
    } catch (const ErreurMiseAJour& echec) {
      // The next endpoint may still answer; every reason is told if none does.
      if (reglages_.adresses.size() > 1) {
        raisons += (raisons.empty() ? "" : " ; ") + std::string("source ") + std::to_string(i + 1) + " : ";
      }
      raisons += echec.what();
    }
  }
  throw ErreurMiseAJour(raisons);
}

// The source gives up its pointer, so the flag is cleared once, by the last holder.
MiseAJour::Reservation::Reservation(Reservation&& autre) noexcept
    : enCours_(std::exchange(autre.enCours_, nullptr)) {}

MiseAJour::Reservation::~Reservation() {
  if (enCours_ != nullptr) enCours_->store(false);
}

std::optional<MiseAJour::Reservation> MiseAJour::reserver() {
  bool libre = false;
  // Test and set in one atomic step: of two threads arriving together, one gets the reservation
  // and the other nothing.
  if (!installationEnCours_.compare_exchange_strong(libre, true)) return std::nullopt;
  return Reservation(installationEnCours_);
}

void MiseAJour::installer(const Reservation& reservation, const SuiviProgres& suivi,
                          std::stop_token arret) const {
  // Refuses a reservation taken from another updater, and one already moved from, whose pointer is
  // null.
  if (reservation.enCours_ != &installationEnCours_) throw ErreurMiseAJour(kInstallationEnCours);
  if (gestion() == Gestion::Systeme) throw ErreurMiseAJour(kGereeParLeSysteme);
  if (reglages_.clePublique.empty()) {
    throw ErreurMiseAJour(
        "cette version n'a pas de clé de vérification : aucune mise à jour ne peut être installée");
  }
  // A key that cannot be read stops the install here, before any request is sent.
  const ClePublique cle = lireClePublique(reglages_.clePublique);
  const std::optional<MiseAJourDisponible> disponible = verifier(arret);
  if (!disponible) throw ErreurMiseAJour("aucune version plus récente n'est publiée");
  const SignatureMinisign signature = lireSignature(disponible->paquet.signature);

  const ReponseHttp archive =
      obtenir(disponible->paquet.url, reglages_.archive, reglages_.transfert, suivi, arret);
  if (arret.stop_requested()) throw ErreurMiseAJour("téléchargement interrompu");
  if (archive.statut != 200) throw ErreurMiseAJour("l'archive de la mise à jour est absente du serveur");
  const std::span<const unsigned char> octets(reinterpret_cast<const unsigned char*>(archive.corps.data()),
                                              archive.corps.size());
  // Nothing is unpacked before the exact bytes received are known to be the maker's.
  verifierSignature(octets, signature, cle);
  remplacer(octets, reglages_.application, disponible->versionLue);
  // Reached only once remplacer has returned without throwing. The lock covers just this write, so
  // checks are not held up by a download.
  const std::lock_guard verrou(verrou_);
  versionCourante_ = disponible->versionLue;
}

Gestion MiseAJour::gestion() const { return gestionInstallation(reglages_.application); }

VersionSemantique MiseAJour::versionEnPlace() const {
  const std::lock_guard verrou(verrou_);
  return versionCourante_;
}

nlohmann::ordered_json versJson(const std::optional<MiseAJourDisponible>& disponible) {
  if (!disponible) return nullptr;
  return {{"version", disponible->version}, {"body", disponible->notes}};
}

nlohmann::ordered_json versJson(const EvenementProgres& evenement) {
  switch (evenement.type) {
    case EvenementProgres::Type::Debut:
      // An unannounced total becomes null, whereas a missing chunk length below counts as 0.
      return {{"evenement", "Started"},
              {"longueurTotale", evenement.longueur ? nlohmann::ordered_json(*evenement.longueur) : nullptr}};
    case EvenementProgres::Type::Progres:
      return {{"evenement", "Progress"}, {"longueurMorceau", evenement.longueur.value_or(0)}};
    case EvenementProgres::Type::Fin:
      break;
  }
  return {{"evenement", "Finished"}};
}

}  // namespace nivoka::miseajour
