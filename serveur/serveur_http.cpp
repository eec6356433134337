#include "serveur_http.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "api/noyau.h"
#include "commandes_fichiers.h"
#include "fichiers_embarques.h"
#include "rapports_donnees.h"
#include "sauvegardes.h"
#include "sauvegardes_donnees.h"
#include "stockage/identifiants.h"
#include "stockage/json_texte.h"

namespace nivoka {

namespace {

constexpr const char* kTypeJson = "application/json; charset=utf-8";
constexpr const char* kRequeteIllisible = "Requête illisible : un objet JSON est attendu.";
constexpr const char* kHoteRepete = "Requête refusée : l'en-tête Host est répété.";

// Each connection holds one worker while it is read, answered and kept alive: a half-sent request or an
// idle socket gives it back when these run out. The pool is bounded, and large enough that the few
// connections a browser keeps open, or a few stalled ones, never make the page's next call wait.
constexpr size_t kTravailleurs = 64;
constexpr std::chrono::seconds kDelaiLecture{3};
constexpr std::chrono::seconds kDelaiEcriture{5};
// Not shorter: with the library Debian ships (0.11.4), a keep-alive time-out under 3 s sometimes closes
// connections that have just been accepted.
constexpr time_t kDelaiInactiviteSecondes = 5;

void repondreErreur(httplib::Response& reponse, int statut, const std::string& message) {
  reponse.status = statut;
  reponse.set_content(versTexteJson(Json{{"ok", false}, {"erreur", message}}), kTypeJson);
}

}  // namespace

struct ServeurHttp::Impl {
  Impl(Noyau& n, std::string j, ReglagesFichiers r, reseau::ReglagesMeteo m)
      : noyau(n), jeton(std::move(j)), reglages(r), meteo(std::move(m)), fichiers(std::move(r)) {}

  Noyau& noyau;
  std::string jeton;
  ReglagesFichiers reglages;
  reseau::ReglagesMeteo meteo;
  CommandesFichiers fichiers;
  SuiviExports exports;
  int port = -1;
  httplib::Server serveur;

  bool hoteLocal(const std::string& hote) const {
    const std::string suffixe = ":" + std::to_string(port);
    return hote == "127.0.0.1" + suffixe || hote == "localhost" + suffixe;
  }

  bool origineLocale(const std::string& origine) const {
    return origine.rfind("http://", 0) == 0 && hoteLocal(origine.substr(7));
  }

  // Answers false, with the refusal already written, when the request does not come from this
  // machine's page.
  bool provenanceAcceptee(const httplib::Request& requete, httplib::Response& reponse) const {
    // Two Host headers could be read one way here and another way by whatever sits in between.
    if (requete.get_header_value_count("Host") > 1) {
      repondreErreur(reponse, 400, kHoteRepete);
      return false;
    }
    if (!hoteLocal(requete.get_header_value("Host"))) {
      repondreErreur(reponse, 403, "Adresse refusée : seul 127.0.0.1 est servi.");
      return false;
    }
    if (requete.has_header("Origin") && !origineLocale(requete.get_header_value("Origin"))) {
      repondreErreur(reponse, 403, "Origine refusée.");
      return false;
    }
    return true;
  }

  void servirFichier(const httplib::Request& requete, httplib::Response& reponse) const {
    if (!provenanceAcceptee(requete, reponse)) return;
    const std::string chemin = requete.path == "/" ? "/index.html" : requete.path;
    auto fichier = fichierEmbarque(chemin);
    if (!fichier) {
      reponse.status = 404;
      reponse.set_content("Introuvable", "text/plain; charset=utf-8");
      return;
    }
    reponse.set_header("X-Content-Type-Options", "nosniff");
    reponse.set_content(std::move(fichier->contenu), fichier->typeMime);
  }

  void executerCommande(const httplib::Request& requete, httplib::Response& reponse) {
    if (!provenanceAcceptee(requete, reponse)) return;
    if (!memesSecrets(requete.get_header_value("X-Nivoka-Jeton"), jeton)) {
      repondreErreur(reponse, 401, "Jeton d'accès absent ou invalide.");
      return;
    }
    const std::string commande = requete.matches[1];
    const bool fichier = fichiers.connait(commande);
    const std::size_t tailleMax = fichier ? CommandesFichiers::kTailleMaxArguments : kTailleMaxCorps;
    if (requete.body.size() > tailleMax || Noyau::tropDeValeurs(requete.body)) {
      repondreErreur(reponse, 413, kRequeteTropVolumineuse);
      return;
    }
    // The depth is checked before anything parses the body (lireJson); the core gets it parsed once.
    auto arguments = requete.body.empty() ? std::optional<Json>(Json::object()) : lireJson(requete.body);
    if (!arguments || !arguments->is_object()) {
      const bool profond = !arguments && !imbricationAcceptable(requete.body);
      repondreErreur(reponse, 400, profond ? kImbricationTropProfonde : kRequeteIllisible);
      return;
    }
    reponse.set_header("Cache-Control", "no-store");
    if (estProgressionDeRapport(commande)) {
      reponse.set_content(progressionRapport(exports, *arguments), kTypeJson);
      return;
    }
    if (estCommandeDeRapport(commande)) {
      reponse.set_content(executerRapport(noyau, reglages, exports, commande, *arguments), kTypeJson);
      return;
    }
    if (reseau::estCommandeMeteo(commande)) {
      reponse.set_content(reseau::executerMeteo(noyau, meteo, commande, *arguments), kTypeJson);
      return;
    }
    // The day's automatic backup belongs to the desktop application: browser mode serves a whole
    // service's data, and a copy of it every day would fill the disk unasked.
    if (commande == "sauvegarde.quotidienne") {
      reponse.set_content(R"({"ok":true,"valeur":{"faite":false}})", kTypeJson);
      return;
    }
    if (estCommandeDeSauvegarde(commande)) {
      reponse.set_content(executerSauvegarde(noyau, reglages, commande, *arguments), kTypeJson);
      return;
    }
    reponse.set_content(
        fichier ? fichiers.executer(commande, *arguments) : noyau.executerLusPourLaPage(commande, *arguments),
        kTypeJson);
  }
};

ServeurHttp::ServeurHttp(Noyau& noyau, std::string jeton, ReglagesFichiers reglages,
                         reseau::ReglagesMeteo meteo)
    : impl_(std::make_unique<Impl>(noyau, std::move(jeton), std::move(reglages), std::move(meteo))) {
  // What a restore an earlier run gave up left behind: full copies of a cooperative's data.
  effacerCopiesRecues(impl_->reglages);
  auto& serveur = impl_->serveur;
  // The longest body any command reads; each command's own bound is checked once its name is known.
  serveur.set_payload_max_length(std::max(kTailleMaxCorps, CommandesFichiers::kTailleMaxArguments));
  serveur.set_read_timeout(kDelaiLecture);
  serveur.set_write_timeout(kDelaiEcriture);
  serveur.set_keep_alive_timeout(kDelaiInactiviteSecondes);
  serveur.set_tcp_nodelay(true);
  // The library takes ownership of the queue it is given.
  serveur.new_task_queue = [] { return std::make_unique<httplib::ThreadPool>(kTravailleurs).release(); };
  serveur.Get(".*", [this](const httplib::Request& q, httplib::Response& r) { impl_->servirFichier(q, r); });
  serveur.Post("/api/([A-Za-z0-9_.-]+)",
               [this](const httplib::Request& q, httplib::Response& r) { impl_->executerCommande(q, r); });
  serveur.set_exception_handler([](const httplib::Request&, httplib::Response& r, std::exception_ptr) {
    repondreErreur(r, 500, "Erreur inattendue du serveur.");
  });
  serveur.set_error_handler([](const httplib::Request&, httplib::Response& r) {
    if (r.body.empty()) {
      const std::string message = r.status == 413 ? kRequeteTropVolumineuse : "Requête refusée.";
      repondreErreur(r, r.status, message);
    }
  });
}

ServeurHttp::~ServeurHttp() = default;

int ServeurHttp::lier(int port) {
  auto& serveur = impl_->serveur;
  if (port == 0) {
    impl_->port = serveur.bind_to_any_port("127.0.0.1");
  } else {
    impl_->port = serveur.bind_to_port("127.0.0.1", port) ? port : -1;
  }
  return impl_->port;
}

bool ServeurHttp::servir() { return impl_->serveur.listen_after_bind(); }

void ServeurHttp::arreter() { impl_->serveur.stop(); }

std::string ServeurHttp::adresse() const {
  return "http://127.0.0.1:" + std::to_string(impl_->port) + "/?jeton=" + impl_->jeton;
}

}  // namespace nivoka
