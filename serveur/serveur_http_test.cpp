#include "serveur_http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "api/noyau.h"
#include "stockage/horloge.h"
#include "stockage/json_texte.h"
#include "tests/outils/base64_essai.h"
#include "tests/outils/dossier_temporaire.h"

namespace nivoka {
namespace {

constexpr const char* kJeton = "jeton-essai";

// A connected socket to the server, closed at the end. Every read waits at most 30 s, so that a server
// that never answers fails the test instead of hanging it.
class Connexion {
 public:
  explicit Connexion(int port) : descripteur_(socket(AF_INET, SOCK_STREAM, 0)) {
    timeval attente{30, 0};
    setsockopt(descripteur_, SOL_SOCKET, SO_RCVTIMEO, &attente, sizeof attente);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_port = htons(static_cast<uint16_t>(port));
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed connection does not throw: it is only recorded, and the caller has to check
    // connectee() before sending.
    connectee_ = connect(descripteur_, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0;
  }
  ~Connexion() { close(descripteur_); }
  Connexion(const Connexion&) = delete;
  Connexion& operator=(const Connexion&) = delete;

  bool connectee() const { return connectee_; }

  bool envoyer(std::string_view octets) {
    // send may take only part of the bytes, so the loop resumes with what is left.
    while (!octets.empty()) {
      // MSG_NOSIGNAL turns a connection closed by the server into an error return; without it,
      // SIGPIPE would end the whole test program.
      const ssize_t envoyes = send(descripteur_, octets.data(), octets.size(), MSG_NOSIGNAL);
      if (envoyes <= 0) return false;
      octets.remove_prefix(static_cast<size_t>(envoyes));
    }
    return true;
  }

  // Everything the server sends until it closes the connection.
  std::string toutLire() {
    std::string recu;
    char tampon[4096];
    for (;;) {
      const ssize_t lus = recv(descripteur_, tampon, sizeof tampon, 0);
      // The opener the server starts ends while this thread waits: its signal may interrupt the read.
      if (lus < 0 && errno == EINTR) continue;
      if (lus <= 0) break;
      recu.append(tampon, static_cast<size_t>(lus));
    }
    return recu;
  }

  // True while the server keeps the connection open: nothing to read yet, and no end of stream.
  bool toujoursOuverte() {
    char octet;
    // MSG_DONTWAIT returns at once and MSG_PEEK leaves any byte in place. A result of 0 is a
    // closed connection and 1 is an answer already sent; both count as no longer waiting.
    const ssize_t lus = recv(descripteur_, &octet, 1, MSG_DONTWAIT | MSG_PEEK);
    return lus < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }

 private:
  int descripteur_;
  bool connectee_ = false;
};

// A status of 0 means that no HTTP/1.1 status line was received.
struct ReponseHttp {
  int statut = 0;
  std::string corps;
};

ReponseHttp lireReponse(const std::string& brute) {
  ReponseHttp reponse;
  // "HTTP/1.1 " is 9 characters long, so the three digits of the status start at offset 9.
  if (brute.rfind("HTTP/1.1 ", 0) == 0) reponse.statut = std::stoi(brute.substr(9, 3));
  const auto fin = brute.find("\r\n\r\n");
  if (fin != std::string::npos) reponse.corps = brute.substr(fin + 4);
  return reponse;
}

constexpr long long kPidEssai = 4242;
// The same instant as the 1741079702123 ms of the core's fixed clock, with 456789 ns more; it ends
// up in the names of the files written.
constexpr std::int64_t kNanosEssai = 1741079702123456789;

// Files go below `racine` (home/, tmp/), named at a fixed instant; the opener is a stand-in that notes
// each path it is given in racine/appels.
ReglagesFichiers reglagesEssai(const std::filesystem::path& racine) {
  std::filesystem::create_directories(racine / "tmp");
  const std::filesystem::path ouvreur = racine / "ouvreur";
  // The stream is a temporary, closed at the end of this statement: the script is complete, and no
  // longer open for writing, before anything runs it.
  std::ofstream(ouvreur) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << (racine / "appels").string() << "'\n";
  std::filesystem::permissions(ouvreur, std::filesystem::perms::owner_all);
  ReglagesFichiers reglages;
  // Any variable other than HOME reads as unset, so the result does not depend on the environment
  // of the machine running the tests.
  reglages.environnement = [home = (racine / "home").string()](const std::string& nom) {
    return nom == "HOME" ? std::optional<std::string>(home) : std::nullopt;
  };
  reglages.dossierTemporaire = [racine] { return racine / "tmp"; };
  reglages.horloge = [] { return InstantNano{std::chrono::nanoseconds{kNanosEssai}}; };
  reglages.pid = kPidEssai;
  reglages.ouvreur = ouvreur.string();
  return reglages;
}

// Member order matters: the folders exist before what is built on them, and serveur_, which keeps
// a reference to noyau_, is destroyed before it.
class ServeurEssai : public ::testing::Test {
 protected:
  void SetUp() override {
    // Binding comes before the thread starts, because the requests and their Host header need the
    // port.
    port_ = serveur_.lier(0);
    ASSERT_GT(port_, 0);
    fil_ = std::thread([this] { serveur_.servir(); });
  }
  void TearDown() override {
    serveur_.arreter();
    // When binding fails, SetUp stops before starting the thread, yet TearDown still runs: there
    // is then nothing to join. Otherwise the join must come before serveur_ is destroyed, since
    // the thread is using it.
    if (fil_.joinable()) fil_.join();
  }

  std::string hote() const { return "127.0.0.1:" + std::to_string(port_); }

  // `entetes` goes between Host and the token, so each header line in it must end with its own
  // CRLF.
  std::string requeteApi(const std::string& commande, const std::string& corps,
                         const std::string& entetes = "") const {
    return "POST /api/" + commande + " HTTP/1.1\r\nHost: " + hote() + "\r\n" + entetes +
           "X-Nivoka-Jeton: " + kJeton +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(corps.size()) +
           "\r\nConnection: close\r\n\r\n" + corps;
  }

  ReponseHttp envoyer(const std::string& requete) const {
    Connexion connexion(port_);
    EXPECT_TRUE(connexion.connectee());
    EXPECT_TRUE(connexion.envoyer(requete));
    return lireReponse(connexion.toutLire());
  }

  ReponseHttp appeler(const std::string& commande, const std::string& corps) const {
    return envoyer(requeteApi(commande, corps));
  }

  essais::DossierTemporaire dossier_;
  Noyau noyau_{dossier_.chemin(),
               std::make_shared<HorlogeFixe>(Instant{std::chrono::milliseconds{1741079702123}})};
  essais::DossierTemporaire fichiers_;
  ServeurHttp serveur_{noyau_, kJeton, reglagesEssai(fichiers_.chemin())};
  int port_ = -1;
  std::thread fil_;
};

// The texts in parentheses make a failed comparison say whether the body was no envelope or an
// envelope without an error.
std::string erreurDe(const ReponseHttp& reponse) {
  auto enveloppe = lireJson(reponse.corps);
  if (!enveloppe || !enveloppe->is_object()) return "(pas une enveloppe : " + reponse.corps + ")";
  return enveloppe->value("erreur", std::string("(sans erreur)"));
}

// Brackets nested far beyond what any form needs, then another key: a parser or a copy that recurses
// once per level runs out of stack long before the end.
std::string corpsProfond(int niveaux, char ouvrant, char fermant) {
  // With 2 levels of '[', gives {"lot":[[1]],"id":"x"}. The outer object adds one level, so the
  // total depth is `niveaux` + 1.
  std::string corps = R"({"lot":)";
  for (int i = 0; i < niveaux; ++i) {
    corps += ouvrant;
    if (ouvrant == '{') corps += R"("a":)";
  }
  corps += "1";
  corps.append(static_cast<size_t>(niveaux), fermant);
  return corps + R"(,"id":"x"})";
}

TEST_F(ServeurEssai, CorpsTropImbriqueRefuseSansArreterLeServeur) {
  struct Cas {
    const char* nom;
    std::string commande;
    std::string corps;
  };
  // The last case is the exact boundary: 64 lists inside the outer object make 65 levels. The
  // unknown command shows that depth is refused before the command name is looked up.
  const Cas cas[] = {
      {"65 000 listes, commande inconnue", "lots.inventer", corpsProfond(65000, '[', ']')},
      {"105 000 objets, commande inconnue", "lots.inventer", corpsProfond(105000, '{', '}')},
      {"65 000 listes sous la clé du formulaire", "lots.enregistrer", corpsProfond(65000, '[', ']')},
      {"105 000 objets sous la clé du formulaire", "lots.enregistrer", corpsProfond(105000, '{', '}')},
      {"65 niveaux : un de trop", "structure.enregistrer", corpsProfond(64, '[', ']')},
  };
  for (const auto& c : cas) {
    const ReponseHttp reponse = appeler(c.commande, c.corps);
    EXPECT_EQ(reponse.statut, 400) << c.nom;
    EXPECT_EQ(erreurDe(reponse), "Requête refusée : imbrication trop profonde.") << c.nom;
  }
  // Wide rather than deep: 300,001 empty objects in one list, only three levels down. The amount
  // is checked before the parsing, hence 413 and not 400.
  std::string objets = R"({"lot":[)";
  for (int i = 0; i < 300000; ++i) objets += "{},";
  const ReponseHttp nombreux = appeler("lots.enregistrer", objets + "{}]}");
  EXPECT_EQ(nombreux.statut, 413);
  EXPECT_EQ(erreurDe(nombreux), "Requête trop volumineuse.");
  // Still serving, and the deepest body any form sends is read.
  const ReponseHttp suivante = appeler("structure.enregistrer", corpsProfond(63, '[', ']'));
  // 63 lists and the outer object make 64 levels, which are accepted. The complaint about the
  // missing name shows that the body reached the command itself.
  EXPECT_EQ(suivante.statut, 200);
  EXPECT_EQ(erreurDe(suivante), "Le nom de la structure est obligatoire.");
}

TEST_F(ServeurEssai, ConnexionsInactivesNeRetardentPasLAppelSuivant) {
  // Half-sent requests and connections that never send: each holds a worker while the server waits.
  std::vector<std::unique_ptr<Connexion>> inactives;
  // Even turns send the start of a request, odd turns send nothing. These 16 connections stay well
  // below the server's 64 workers, leaving one free for the real call.
  for (int i = 0; i < 16; ++i) {
    inactives.push_back(std::make_unique<Connexion>(port_));
    ASSERT_TRUE(inactives.back()->connectee());
    if (i % 2 == 0) {
      // The empty line that ends the headers is missing, so the server goes on reading until its 3
      // s read time-out.
      ASSERT_TRUE(inactives.back()->envoyer("POST /api/structure.lire HTTP/1.1\r\nHost: " + hote() + "\r\n"));
    }
  }
  const ReponseHttp reponse = appeler("structure.lire", "{}");
  EXPECT_EQ(reponse.statut, 200);
  // Answered while every one of them was still waiting: the call did not wait for their time-outs.
  for (size_t i = 0; i < inactives.size(); ++i) EXPECT_TRUE(inactives[i]->toujoursOuverte()) << i;
}

// Each request carries a valid token and body, so the added header is the sole cause of the
// refusal. The second Host repeats the right value: it is the repetition that is refused.
TEST_F(ServeurEssai, EnTetesRefuses) {
  struct Cas {
    const char* nom;
    std::string entetes;
    int statut;
    const char* message;
  };
  const Cas cas[] = {
      {"deux en-têtes Host", "Host: " + hote() + "\r\n", 400, "Requête refusée : l'en-tête Host est répété."},
      {"origine étrangère", "Origin: http://exemple.org\r\n", 403, "Origine refusée."},
  };
  for (const auto& c : cas) {
    const ReponseHttp reponse = envoyer(requeteApi("structure.lire", "{}", c.entetes));
    EXPECT_EQ(reponse.statut, c.statut) << c.nom;
    EXPECT_EQ(erreurDe(reponse), c.message) << c.nom;
  }
  EXPECT_EQ(appeler("structure.lire", "{}").statut, 200);
}

TEST_F(ServeurEssai, CorpsIllisibleRefuse) {
  // A list and a string are valid JSON but not objects, and "{" is cut short; none is deep enough
  // to get the nesting message.
  for (const char* corps : {"[1]", "{", "\"texte\""}) {
    const ReponseHttp reponse = appeler("structure.lire", corps);
    EXPECT_EQ(reponse.statut, 400) << corps;
    EXPECT_EQ(erreurDe(reponse), "Requête illisible : un objet JSON est attendu.") << corps;
  }
}

// A file that cannot be opened reads as an empty text, so the comparison fails instead of
// throwing.
std::string contenuFichier(const std::filesystem::path& chemin) {
  std::ifstream flux(chemin, std::ios::binary);
  std::stringstream contenu;
  contenu << flux.rdbuf();
  return contenu.str();
}

// The file commands are the host's, through the same library: written and opened by the server, with
// the same refusals, behind the same token.
TEST_F(ServeurEssai, DocumentCommercialEcritParLeServeur) {
  const std::string page = "<!doctype html><h1>Facture VTE-0001</h1><p>Total : 125 000 FCFA</p>";
  const Json document = {{"html", page}, {"reference", "VTE-0001"}, {"kind", "Facture"}};
  const ReponseHttp ecrit = appeler("open_commercial_document", versTexteJson(document));
  EXPECT_EQ(ecrit.statut, 200);
  const std::filesystem::path chemin = fichiers_.chemin() / "tmp/nivoka-pisci-documents-commerciaux" /
                                       ("Facture-VTE-0001-4242-" + std::to_string(kNanosEssai) + ".html");
  EXPECT_EQ(ecrit.corps,
            versTexteJson(Json{{"ok", true}, {"valeur", {{"path", chemin.string()}, {"opened", true}}}}));
  EXPECT_EQ(contenuFichier(chemin), page);
  EXPECT_EQ(contenuFichier(fichiers_.chemin() / "appels"), chemin.string() + "\n");

  Json mauvaiseReference = document;
  mauvaiseReference["reference"] = "VTE_0002";
  const ReponseHttp refuse = appeler("open_commercial_document", versTexteJson(mauvaiseReference));
  EXPECT_EQ(refuse.statut, 200);
  EXPECT_EQ(erreurDe(refuse), "Reference de document invalide");

  Json autre = document;
  autre["reference"] = "VTE-0003";
  const std::string sansJeton =
      "POST /api/open_commercial_document HTTP/1.1\r\nHost: " + hote() +
      "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(versTexteJson(autre).size()) +
      "\r\nConnection: close\r\n\r\n" + versTexteJson(autre);
  EXPECT_EQ(envoyer(sansJeton).statut, 401);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(chemin.parent_path()), {}), 1);
}

// Browser mode never makes the day's automatic backup, even with records stored and the switch on; a
// backup asked for still lands in the backup folder.
TEST_F(ServeurEssai, PasDeSauvegardeAutomatiqueEnModeNavigateur) {
  const Json pisciculteur = {{"id", ""}, {"pisciculteur", {{"prenom", "Awa"}, {"nom", "Diallo"}}}};
  ASSERT_EQ(appeler("pisciculteurs.enregistrer", versTexteJson(pisciculteur)).statut, 200);
  const ReponseHttp quotidienne = appeler("sauvegarde.quotidienne", "{}");
  EXPECT_EQ(quotidienne.corps, R"({"ok":true,"valeur":{"faite":false}})");
  const std::filesystem::path dossier = fichiers_.chemin() / "home/NIVOKA Sauvegardes/Pisciculture";
  EXPECT_FALSE(std::filesystem::exists(dossier));

  const ReponseHttp manuelle = appeler("sauvegarde.creer", R"({"motif":"manuelle"})");
  EXPECT_NE(manuelle.corps.find(R"("ok":true)"), std::string::npos) << manuelle.corps;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dossier), {}), 1);
}

// A file command's body may be as long as a 15 MB PDF in Base64; a core command's stays bounded.
TEST_F(ServeurEssai, CorpsLongPermisAuxSeulesCommandesDeFichiers) {
  // 15,000,000 bytes make 20,000,000 Base64 characters; this is one more. The server lets the body
  // through, and the refusal comes from the file command, under status 200.
  const Json pdf = {{"filename", "lots-pisciculture.pdf"}, {"contentB64", std::string(20'000'001, 'A')}};
  const ReponseHttp longPdf = appeler("save_report_pdf", versTexteJson(pdf));
  EXPECT_EQ(longPdf.statut, 200);
  EXPECT_EQ(erreurDe(longPdf), "Nom de PDF invalide ou contenu trop volumineux");
  const ReponseHttp longNoyau =
      appeler("structure.enregistrer", versTexteJson(Json{{"nom", pdf["contentB64"]}}));
  // The same long text under a core command meets that command's smaller bound, checked by the
  // server before the body is parsed.
  EXPECT_EQ(longNoyau.statut, 413);
  EXPECT_EQ(erreurDe(longNoyau), "Requête trop volumineuse.");
}

// The page calls what a user does: the whole-store replacement and the backup bookkeeping are not
// commands, and a restore takes only a copy the server received, never a path from the request.
TEST_F(ServeurEssai, RestaurationDUneCopieRecueSeulement) {
  const std::filesystem::path fichier = dossier_.chemin() / "sauvegarde.json";
  {
    std::ofstream flux(fichier, std::ios::binary);
    ASSERT_TRUE(
        noyau_.sauvegarder(Instant{std::chrono::milliseconds{1741079702123}}, [&](std::string_view m) {
          return static_cast<bool>(flux.write(m.data(), static_cast<std::streamsize>(m.size())));
        }));
  }
  const std::string chemin = versTexteJson(Json{{"chemin", fichier.string()}});
  EXPECT_EQ(erreurDe(appeler("sauvegarde.remplacer", chemin)), "Commande inconnue : sauvegarde.remplacer");
  EXPECT_EQ(erreurDe(appeler("sauvegarde.noter", R"({"creeLe":"n importe quoi","motif":"auto"})")),
            "Commande inconnue : sauvegarde.noter");
  // Any file the user can read, a backup or not, gets the same answer: none is opened.
  const std::string introuvable =
      "Le fichier choisi n'est plus disponible : choisissez-le à nouveau. Rien n'a été restauré.";
  for (const std::string& demande : {chemin, versTexteJson(Json{{"chemin", "/etc/passwd"}}),
                                     versTexteJson(Json{{"envoi", fichier.string()}}),
                                     versTexteJson(Json{{"envoi", "../../../etc/passwd"}})}) {
    EXPECT_EQ(erreurDe(appeler("sauvegarde.analyser", demande)), introuvable) << demande;
    EXPECT_EQ(erreurDe(appeler("sauvegarde.restaurer", demande)), introuvable) << demande;
  }
  // Not even the safety copy was written.
  EXPECT_FALSE(std::filesystem::exists(fichiers_.chemin() / "home"));

  // The same file sent to the server: analysed, restored, and its copy gone.
  const auto envoyerCopie = [&] {
    const auto recu = lireJson(
        appeler("sauvegarde.recevoir",
                versTexteJson(Json{
                    {"envoi", ""}, {"morceau", essais::base64(contenuFichier(fichier))}, {"dernier", true}}))
            .corps);
    return recu ? (*recu)["valeur"]["envoi"].get<std::string>() : std::string();
  };
  const std::filesystem::path recues = fichiers_.chemin() / "tmp/nivoka-pisci-restaurations";
  const std::string envoi = envoyerCopie();
  ASSERT_EQ(envoi.size(), 32u);
  const auto analyse = lireJson(appeler("sauvegarde.analyser", versTexteJson(Json{{"envoi", envoi}})).corps);
  ASSERT_TRUE(analyse && (*analyse)["ok"] == true) << analyse->dump();
  EXPECT_EQ((*analyse)["valeur"]["nom"], "NIVOKA Pisciculture Pro");
  EXPECT_TRUE(std::filesystem::exists(recues / (envoi + ".json")));
  const ReponseHttp restauree = appeler("sauvegarde.restaurer", versTexteJson(Json{{"envoi", envoi}}));
  EXPECT_EQ(
      restauree.corps,
      R"({"ok":true,"valeur":{"message":"Restauration terminée. Le logiciel redémarre avec les données de la sauvegarde…"}})");
  EXPECT_TRUE(std::filesystem::is_empty(recues));

  // A copy given up at the confirmation goes too, and so does one the analysis refuses.
  const std::string abandonnee = envoyerCopie();
  EXPECT_EQ(appeler("sauvegarde.abandonner", versTexteJson(Json{{"envoi", abandonnee}})).corps,
            R"({"ok":true,"valeur":null})");
  EXPECT_TRUE(std::filesystem::is_empty(recues));
  const auto refusee = lireJson(
      appeler("sauvegarde.recevoir",
              versTexteJson(Json{{"envoi", ""}, {"morceau", essais::base64("{\"a\":1}")}, {"dernier", true}}))
          .corps);
  const std::string pasUneSauvegarde = (*refusee)["valeur"]["envoi"];
  EXPECT_EQ(erreurDe(appeler("sauvegarde.analyser", versTexteJson(Json{{"envoi", pasUneSauvegarde}}))),
            "Ce fichier n'est pas une sauvegarde NIVOKA.");
  EXPECT_TRUE(std::filesystem::is_empty(recues));
}

// A copy received by an earlier run (a restore given up, a window closed) is removed when the server
// starts; other files of the temporary folder stay.
TEST(ServeurDemarrage, CopiesRecuesDUneSessionPrecedenteEffacees) {
  essais::DossierTemporaire fichiers;
  ReglagesFichiers reglages = reglagesEssai(fichiers.chemin());
  const std::filesystem::path recues = fichiers.chemin() / "tmp/nivoka-pisci-restaurations";
  std::filesystem::create_directories(recues);
  std::filesystem::permissions(recues, std::filesystem::perms::owner_all);
  const std::string ancienne = std::string(32, 'a') + ".json";
  std::ofstream(recues / ancienne) << R"({"format":"nivoka-sauvegarde"})";
  std::ofstream(fichiers.chemin() / "tmp/autre.json") << "{}";
  essais::DossierTemporaire donnees;
  Noyau noyau(donnees.chemin(), std::make_shared<HorlogeFixe>(Instant{std::chrono::milliseconds{0}}));
  ServeurHttp serveur(noyau, kJeton, reglages);
  EXPECT_FALSE(std::filesystem::exists(recues / ancienne));
  EXPECT_TRUE(std::filesystem::exists(fichiers.chemin() / "tmp/autre.json"));
}

}  // namespace
}  // namespace nivoka
