/*
 * Exercises the update commands from name recognition to a complete installation, along with the
 * restart that follows one. The installation test plays the publisher: it creates a key and a
 * certificate, serves a signed archive from a local HTTPS server, then follows check, reservation
 * and installation through their envelopes. The restart test runs relancer in child processes,
 * because success replaces the calling process.
 */
#include "commandes_mise_a_jour.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "miseajour/essais_miseajour.h"
#include "plateforme.h"
#include "systeme.h"
#include "tests/outils/dossier_temporaire.h"

namespace nivoka {
namespace {

using Json = nlohmann::json;

TEST(CommandesMiseAJour, NomsConnus) {
  for (const char* nom : {"update_check", "update_install", "app_restart", "update_mode"}) {
    EXPECT_TRUE(CommandesMiseAJour::connait(nom)) << nom;
  }
  // Near misses and a command of another class: neither a prefix nor a related name is enough.
  for (const char* nom : {"update", "update_progress", "platform_name", ""}) {
    EXPECT_FALSE(CommandesMiseAJour::connait(nom)) << nom;
  }
}

TEST(CommandesMiseAJour, ReglagesDeCetteMachine) {
  const miseajour::ReglagesMiseAJour reglages = reglagesMiseAJour("/opt/nivoka-pisciculture/nivoka");
  EXPECT_EQ(reglages.application.dossier, "/opt/nivoka-pisciculture");
  EXPECT_EQ(reglages.application.programme, "nivoka");
#if defined(__x86_64__)
  EXPECT_EQ(reglages.plateforme, "linux-x86_64");
#endif
  // reglagesMiseAJour does not touch the addresses, so these two come from the build's settings.
  EXPECT_EQ(reglages.adresses.size(), 2u);
}

// What the updater asks a freshly installed program, asked of this build's: no window, no display.
TEST(CommandesMiseAJour, LeProgrammeDonneSaVersion) {
  // The newline is the one main prints after the version; the program must answer within 20
  // seconds.
  EXPECT_EQ(miseajour::systeme::versionAnnoncee(NIVOKA_PROGRAMME, std::chrono::seconds(20)),
            miseajour::reglagesDeConstruction().versionCourante + "\n");
}

// After an update the process becomes the program at the same path, with the same arguments and none
// of its descriptors; a program that is not there leaves it running with the reason.
TEST(CommandesMiseAJour, RelanceRemplaceLeProcessus) {
  // A descriptor opened this way would survive execv, so its absence in the new program is
  // relancer's doing.
  const int ouvert = ::open("/dev/null", O_RDONLY);  // not close-on-exec
  // relancer marks descriptors from 3 upwards; 0 to 2 are the standard streams and stay open.
  ASSERT_GE(ouvert, 3);
  // Each exit code names one outcome: 9 when the descriptor is still open, 8 when the arguments
  // did not arrive as given, 7 when both are right.
  const std::string script =
      "[ -e /proc/self/fd/" + std::to_string(ouvert) + " ] && exit 9; [ \"$0\" = relance ] || exit 8; exit 7";
  // With sh -c, the word after the script becomes $0, which is how the script sees "relance".
  std::vector<std::string> textes{"sh", "-c", script, "relance"};
  std::vector<char*> arguments;
  // The pointers refer to the strings in textes, which must not change or go away before the
  // calls. relancer appends the closing null itself.
  for (std::string& texte : textes) arguments.push_back(texte.data());
  struct Cas {
    const char* executable;
    int code;
  };
  // /bin/sh starts and runs the script, giving 7. The missing program makes execv fail, so
  // relancer returns a reason and the child exits with 1; 2 would mean it returned without one.
  for (const Cas& c : {Cas{"/bin/sh", 7}, Cas{"/nulle-part/nivoka", 1}}) {
    const pid_t enfant = ::fork();
    // _exit keeps the child from running the test program's exit handlers and from flushing output
    // buffers copied by fork.
    if (enfant == 0) ::_exit(plateforme::relancer(c.executable, arguments).empty() ? 2 : 1);
    int statut = 0;
    ::waitpid(enfant, &statut, 0);
    ASSERT_TRUE(WIFEXITED(statut)) << c.executable;
    EXPECT_EQ(WEXITSTATUS(statut), c.code) << c.executable;
  }
  ::close(ouvert);
}

// The host's envelopes around a real check and a real installation, against a loopback HTTPS server.
TEST(CommandesMiseAJour, EnveloppesEtProgression) {
  // Declared first so that it is destroyed last, after the server.
  essais::DossierTemporaire racine;
  const auto cle = essais::PaireCles::creer(racine.chemin() / "cle");
  const auto certificat = essais::Certificat::creer(racine.chemin());
  essais::ServeurHttps serveur(certificat);
  const std::filesystem::path application = racine.chemin() / "app";
  std::filesystem::create_directory(application);
  essais::ecrireFichier(application / "nivoka", essais::programmeVersion("1.0.4"));
  essais::ecrireFichier(application / miseajour::kFichierInstallation, "");

  miseajour::ReglagesMiseAJour reglages = reglagesMiseAJour(application / "nivoka");
  // The address, the public key and the accepted authority all become the test's own, so signature
  // and certificate are checked against the material created above.
  reglages.adresses = {serveur.adresse("/m.json")};
  reglages.clePublique = cle.clePublique();
  reglages.versionCourante = "1.0.4";
  reglages.transfert.autorites = certificat.certificat;
  CommandesMiseAJour commandes(std::move(reglages));

  // A 204 means nothing to install and gives null; a 500 is a failure and gives a refusal.
  serveur.servir("/m.json", 204);
  EXPECT_EQ(commandes.verifier({}), R"({"ok":true,"valeur":null})");
  serveur.servir("/m.json", 500);
  EXPECT_EQ(commandes.verifier({}), R"({"ok":false,"erreur":"le serveur a répondu HTTP 500"})");

  EXPECT_EQ(commandes.gestion(), R"({"ok":true,"valeur":"utilisateur"})");
  // The archive has the same two entries as the installed folder, with a program that announces
  // 1.0.5 instead of 1.0.4.
  const std::string archive = essais::archiveTarGz(
      {{"nivoka", essais::Entree::Type::Fichier, essais::programmeVersion("1.0.5"), 0755},
       {std::string(miseajour::kFichierInstallation), essais::Entree::Type::Fichier, ""}});
  // The signature is made from a file, so the served bytes are also written to disk.
  essais::ecrireFichier(racine.chemin() / "a.tar.gz", archive);
  serveur.servir("/a.tar.gz", 200, archive);
  serveur.servir("/m.json", 200,
                 Json{{"version", "1.0.5"},
                      {"url", serveur.adresse("/a.tar.gz")},
                      {"signature", essais::base64(cle.signer(racine.chemin() / "a.tar.gz"))}}
                     .dump());
  // The manifest above has no "body", and the answer gives it as an empty string.
  EXPECT_EQ(commandes.verifier({}), R"({"ok":true,"valeur":{"version":"1.0.5","body":""}})");

  // Held until the end of the test: it blocks the second request below and serves both calls to
  // installer.
  auto reservation = commandes.reserver();
  ASSERT_TRUE(reservation);
  EXPECT_FALSE(commandes.reserver());
  EXPECT_EQ(CommandesMiseAJour::refusInstallationEnCours(),
            R"({"ok":false,"erreur":"une installation de mise à jour est déjà en cours"})");
  std::vector<std::string> scripts;
  EXPECT_EQ(commandes.installer(*reservation, [&](const std::string& s) { scripts.push_back(s); }, {}),
            R"({"ok":true,"valeur":null})");
  EXPECT_EQ(essais::lireFichier(application / "nivoka"), essais::programmeVersion("1.0.5"));
  // Started, one event between, then Finished. The first announces the archive's size, so the page
  // can measure progress against it.
  ASSERT_EQ(scripts.size(), 3u);
  EXPECT_EQ(scripts[0],
            "if (window.__nivokaProgresMiseAJour) window.__nivokaProgresMiseAJour({\"evenement\":"
            "\"Started\",\"longueurTotale\":" +
                std::to_string(archive.size()) + "});");
  EXPECT_EQ(scripts[2],
            "if (window.__nivokaProgresMiseAJour) window.__nivokaProgresMiseAJour({\"evenement\":"
            "\"Finished\"});");
  // Already installed: the same request now finds nothing newer.
  EXPECT_EQ(commandes.installer(*reservation, [](const std::string&) {}, {}),
            R"({"ok":false,"erreur":"aucune version plus récente n'est publiée"})");
}

// The Debian package's program lives in /usr/bin: the page is told so, and an installation is refused.
TEST(CommandesMiseAJour, InstallationDuSysteme) {
  essais::DossierTemporaire racine;
  miseajour::ReglagesMiseAJour reglages = reglagesMiseAJour("/usr/bin/nivoka");
  // Nothing listens there: a refusal that asked the network would tell a connection failure instead.
  reglages.adresses = {"https://127.0.0.1:" + std::to_string(essais::portFerme()) + "/m.json"};
  reglages.clePublique = essais::PaireCles::creer(racine.chemin() / "cle").clePublique();
  CommandesMiseAJour commandes(std::move(reglages));
  EXPECT_EQ(commandes.gestion(), R"({"ok":true,"valeur":"systeme"})");
  // Reserving still succeeds here: the refusal comes from installer, not from reserver.
  auto reservation = commandes.reserver();
  ASSERT_TRUE(reservation);
  EXPECT_EQ(commandes.installer(*reservation, [](const std::string&) {}, {}),
            R"({"ok":false,"erreur":"cette installation est gérée par le système : son gestionnaire de )"
            R"(paquets la met à jour"})");
}

}  // namespace
}  // namespace nivoka
