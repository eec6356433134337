// The weather requests as the host and the server send them: to a stand-in HTTPS service on the
// loopback address, through a real core on a temporary folder, never to the real service.

#include "meteo_reseau.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "api/noyau.h"
#include "stockage/collections.h"
#include "stockage/horloge.h"
#include "stockage/json_texte.h"
#include "stockage/magasin.h"
#include "tests/outils/arguments_refuses.h"
#include "tests/outils/dossier_temporaire.h"

// POSIX leaves this declaration to the program; it hands the test's environment to the openssl
// process.
extern char** environ;

namespace nivoka::reseau {
namespace {

namespace fs = std::filesystem;

// A self-signed certificate for 127.0.0.1 made by the openssl tool, trusted as the only authority.
struct Certificat {
  fs::path certificat, cle;
};
// Runs openssl and waits for it, so both files exist on return. The key has no passphrase
// (`-nodes`), which lets the server load it unattended, and the address is given as a
// subjectAltName because that is where clients look for an IP.
Certificat creerCertificat(const fs::path& dossier) {
  Certificat c{dossier / "service.crt", dossier / "service.key"};
  std::vector<std::string> arguments = {NIVOKA_OPENSSL,
                                        "req",
                                        "-x509",
                                        "-newkey",
                                        "ec",
                                        "-pkeyopt",
                                        "ec_paramgen_curve:prime256v1",
                                        "-nodes",
                                        "-keyout",
                                        c.cle,
                                        "-out",
                                        c.certificat,
                                        "-days",
                                        "2",
                                        "-subj",
                                        "/CN=127.0.0.1",
                                        "-addext",
                                        "subjectAltName=IP:127.0.0.1"};
  std::vector<char*> argv;
  // posix_spawn wants writable char pointers. These point into `arguments`, which must stay
  // unchanged until the call is made.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Silences descriptor 2, where openssl prints its key generation progress.
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // posix_spawn does not search PATH, so the first argument has to be the path of the tool.
  EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  int statut = 0;
  waitpid(pid, &statut, 0);
  // A process killed by a signal has no exit status, hence the test of WIFEXITED first.
  EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0);
  return c;
}

// The stand-in service: each path answers its status and body, after a pause when asked; the queries
// it received are kept.
class Service {
 public:
  // The port is bound on the calling thread, so adresse is right as soon as the constructor
  // returns; only the accept loop runs on `fil_`.
  explicit Service(const Certificat& c) : serveur_(c.certificat.c_str(), c.cle.c_str()) {
    serveur_.Get(".*", [this](const httplib::Request& requete, httplib::Response& reponse) {
      Reponse route;
      {
        // The lock covers the copy of the route and ends before the pause, so a slow answer does
        // not block servir or requetes.
        std::lock_guard verrou(verrou_);
        // Keeps the target with its query string, which the tests compare, whereas the route is
        // looked up by path alone.
        requetes_.push_back(requete.target);
        // An unknown path gets a default Reponse, so it is answered with a 404.
        route = routes_[requete.path];
      }
      std::this_thread::sleep_for(route.pause);
      reponse.status = route.statut;
      reponse.set_content(route.corps, "application/json");
    });
    port_ = serveur_.bind_to_any_port("127.0.0.1");
    fil_ = std::thread([this] { serveur_.listen_after_bind(); });
  }
  ~Service() {
    // Stopping comes first: it ends the accept loop, without which join would wait forever.
    serveur_.stop();
    fil_.join();
  }
  void servir(const std::string& chemin, int statut, std::string corps,
              std::chrono::milliseconds pause = std::chrono::milliseconds(0)) {
    std::lock_guard verrou(verrou_);
    routes_[chemin] = {statut, std::move(corps), pause};
  }
  // Returns a copy, because the server's threads may still be adding to the list.
  std::vector<std::string> requetes() {
    std::lock_guard verrou(verrou_);
    return requetes_;
  }
  std::string adresse(const std::string& chemin) const {
    return "https://127.0.0.1:" + std::to_string(port_) + chemin;
  }

 private:
  struct Reponse {
    int statut = 404;
    std::string corps;
    std::chrono::milliseconds pause{0};
  };
  httplib::SSLServer serveur_;
  int port_ = 0;
  // Guards `routes_` and `requetes_`, shared by the test and the server's threads.
  std::mutex verrou_;
  std::map<std::string, Reponse> routes_;
  std::vector<std::string> requetes_;
  std::thread fil_;
};

constexpr const char* kPrevisions =
    R"({"current":{"temperature_2m":41.2,"time":"2025-03-04T10:00","weather_code":0},)"
    R"("daily":{"time":["2025-03-04","2025-03-05"],"temperature_2m_max":[41.2,38],)"
    R"("temperature_2m_min":[27,25],"weather_code":[0,2]}})";

// The order of the members matters: the certificate is written in the folder, then loaded by the
// service. Destruction goes the other way, so the core and the service end before the folder does.
class MeteoReseau : public ::testing::Test {
 protected:
  void SetUp() override {
    noyau_.ouvrir();
    reglages_.adressePrevisions = service_.adresse("/v1/forecast");
    reglages_.adresseRecherche = service_.adresse("/v1/search");
    // The certificate signed itself, so it is also the authority to trust; without this line the
    // requests fail as in CertificatInconnuEtServiceFerme.
    reglages_.obtention.autorites = certificat_.certificat;
  }
  Json executer(std::string_view commande, const Json& arguments = Json::object()) {
    return *lireJson(executerMeteo(noyau_, reglages_, commande, arguments));
  }
  // Reads the database file through a store of its own, so a test sees what was really saved and
  // not what the core holds in memory.
  std::optional<std::string> stocke(std::string_view cle) {
    return Magasin(dossier_.chemin() / "nivoka-pisciculture.sqlite").lire(cle);
  }

  essais::DossierTemporaire dossier_;
  Certificat certificat_ = creerCertificat(dossier_.chemin());
  Service service_{certificat_};
  // The fixed clock falls on the first day of kPrevisions, which keeps the results independent of
  // the day the tests run.
  Noyau noyau_{dossier_.chemin(),
               std::make_shared<HorlogeFixe>(Instant{std::chrono::milliseconds{1741079702123}})};
  ReglagesMeteo reglages_;
};

TEST_F(MeteoReseau, PrevisionTelechargeeEtConservee) {
  service_.servir("/v1/forecast", 200, kPrevisions);
  const Json ecran = executer("meteo.actualiser");
  EXPECT_EQ(ecran["ok"], true) << ecran.dump();
  EXPECT_TRUE(ecran["erreur"].is_null());
  EXPECT_EQ(ecran["prevision"]["cartes"][0]["valeur"], "41,2 °C");
  EXPECT_EQ(ecran["prevision"]["risques"].size(), 1u);
  // ASSERT stops the test here if nothing arrived, before index 0 is read.
  ASSERT_EQ(service_.requetes().size(), 1u);
  // No town was chosen in this new folder, so the coordinates are the core's default ones.
  EXPECT_EQ(service_.requetes()[0],
            "/v1/forecast?latitude=13.5116&longitude=2.1254&current=temperature_2m%2Crelative_humidity_2m%2C"
            "precipitation%2Cwind_speed_10m%2Cweather_code&daily=temperature_2m_max%2Ctemperature_2m_min%2C"
            "precipitation_sum%2Cprecipitation_probability_max%2Cwind_speed_10m_max%2Cweather_code&timezone="
            "auto&forecast_days=7");
  EXPECT_EQ(reglagesMeteoDeConstruction().obtention.delai, std::chrono::seconds(15));
}

TEST_F(MeteoReseau, EchecsDuService) {
  struct Cas {
    const char* nom;
    int statut;
    std::string corps;
    std::chrono::milliseconds pause;
    std::string erreur;
  };
  using std::chrono::milliseconds;
  const std::string suite = " Aucune prévision en cache.";
  const Cas cas[] = {
      {"erreur 500", 500, "{}", milliseconds(0), "Service météo indisponible (HTTP 500)." + suite},
      {"sans daily", 200, R"({"current":{}})", milliseconds(0), "Réponse météo incomplète." + suite},
      {"JSON invalide", 200, "{pas du json", milliseconds(0), "Réponse météo illisible." + suite},
      {"trop lent", 200, kPrevisions, milliseconds(1500), "Le service n'a pas répondu à temps." + suite},
  };
  // Well under the 1500 ms pause of the last case, whose body is valid: the delay alone makes it
  // fail.
  reglages_.obtention.delai = std::chrono::milliseconds(400);
  for (const Cas& c : cas) {
    service_.servir("/v1/forecast", c.statut, c.corps, c.pause);
    const Json ecran = executer("meteo.actualiser");
    EXPECT_EQ(ecran["erreur"], "Connexion indisponible : " + c.erreur) << c.nom;
    EXPECT_TRUE(ecran["prevision"].is_null()) << c.nom;
  }
  // Nothing was cached by a failure, which is also why the four messages can share the same
  // ending.
  EXPECT_FALSE(stocke("nivoka-pisci-meteo-cache-v1").has_value());
}

TEST_F(MeteoReseau, CertificatInconnuEtServiceFerme) {
  // The answer itself is good, so the refusal can come only from the certificate.
  service_.servir("/v1/forecast", 200, kPrevisions);
  reglages_.obtention.autorites.clear();
  EXPECT_EQ(
      executer("meteo.actualiser")["erreur"],
      "Connexion indisponible : Le certificat du service n'est pas reconnu. Aucune prévision en cache.");
  // The message is about the scheme, not a failed connection: the address is turned down for not
  // being https.
  reglages_.adressePrevisions = "http://127.0.0.1:9/v1/forecast";
  EXPECT_EQ(executer("meteo.actualiser")["erreur"],
            "Connexion indisponible : Seules les adresses https sont acceptées. Aucune prévision en cache.");
}

TEST_F(MeteoReseau, RechercheDeVilles) {
  struct Cas {
    const char* nom;
    int statut;
    std::string corps;
    Json villes;
    Json message;
  };
  const Json tillaberi = {{"name", "Tillabéri"},
                          {"latitude", 14.2},
                          {"longitude", 1.45},
                          {"admin1", "Tillabéri"},
                          {"country", "Niger"}};
  // In the first case the service returns two places, but the one with a null latitude is dropped
  // and a single town is expected. The third case has nothing but such a place and ends like an
  // empty answer.
  const Cas cas[] = {
      {"trouvée", 200,
       Json{{"results", {tillaberi, {{"name", "Sans lieu"}, {"latitude", nullptr}, {"longitude", 1}}}}}
           .dump(),
       Json::array({{{"ville", tillaberi}, {"libelle", "Tillabéri · Tillabéri (Niger)"}}}), nullptr},
      {"sans results", 200, "{}", Json::array(), "Aucune ville trouvée."},
      {"latitude nulle", 200, R"({"results":[{"name":"X","latitude":null,"longitude":2}]})", Json::array(),
       "Aucune ville trouvée."},
      {"erreur", 503, "", Json::array(), "Recherche indisponible."},
      {"illisible", 200, "<html>", Json::array(),
       "Recherche impossible hors connexion. Réessayez lorsque le réseau est disponible."},
  };
  for (const Cas& c : cas) {
    service_.servir("/v1/search", c.statut, c.corps);
    const Json reponse = executer("meteo.rechercher", {{"texte", " Tillabéri "}});
    EXPECT_EQ(reponse["villes"], c.villes) << c.nom;
    EXPECT_EQ(reponse["message"], c.message) << c.nom;
  }
  // The spaces around the typed text are gone and the accent is sent as its two UTF-8 bytes.
  EXPECT_EQ(service_.requetes().back(), "/v1/search?name=Tillab%C3%A9ri&count=8&language=fr&format=json");
  const size_t envoyees = service_.requetes().size();
  // Without its spaces the text is one character, though two bytes long, so the minimum is counted
  // in characters after trimming.
  EXPECT_EQ(executer("meteo.rechercher", {{"texte", " é "}})["erreur"],
            "Saisissez au moins deux caractères.");
  EXPECT_EQ(service_.requetes().size(), envoyees) << "rien n'est envoyé";
}

// Every argument of both commands with every JSON kind it does not take: the French refusal its
// declaration names, nothing sent and nothing stored.
TEST_F(MeteoReseau, TypeRefuseEnFrancaisSansRienEnvoyer) {
  service_.servir("/v1/search", 200, "{}");
  std::size_t envoyes = 0;
  for (const std::string& nom : commandesMeteo()) {
    // The refused arguments are derived from the declared signature, so a new argument is covered
    // without changing this test.
    for (const essais::EnvoiRefuse& envoi : essais::envoisRefuses(*signatureMeteo(nom))) {
      EXPECT_EQ(executer(nom, envoi.arguments)["erreur"], envoi.attendu)
          << nom << " " << envoi.arguments.dump();
      ++envoyes;
    }
  }
  // Keeps the test from passing on an empty list, where the loops would check nothing.
  EXPECT_GE(envoyes, 4u);
  EXPECT_TRUE(service_.requetes().empty());
  EXPECT_FALSE(stocke("nivoka-pisci-meteo-ville-v1").has_value());
}

}  // namespace
}  // namespace nivoka::reseau
