/*
 * Runs the updater end to end against a loopback HTTPS server, with real key pairs, signed
 * archives and an installed folder at version 1.0.4. The fixture's tests share the server,
 * certificate and keys, but each gets a new temporary root and has the served paths reset to 404.
 * A test sets what the server answers, adjusts the settings, then calls verifier or installer.
 * Install tests read the disk afterwards, to find either the new version with the old one kept, or
 * the old version untouched.
 */
#include "mise_a_jour.h"

#include <gtest/gtest.h>

#include <thread>

#include "erreur.h"
#include "essais_miseajour.h"
#include "tests/outils/dossier_temporaire.h"

namespace nivoka::miseajour {
namespace {

namespace fs = std::filesystem;
using essais::Entree;
using essais::remplacerLigne;
using Type = essais::Entree::Type;
using Json = nlohmann::json;

// The server tells its answers apart by path. The first two end like the endpoints built into the
// application, which the last test checks; the third is the archive the manifests point to.
constexpr const char* kSite = "/site/mises-a-jour/pisciculture.json";
constexpr const char* kSecours = "/brut/main/mises-a-jour/pisciculture.json";
constexpr const char* kArchive = "/telechargements/pisciculture-1.1.0-linux-x86_64.tar.gz";

// The macOS entry is a decoy: its address differs, so a test expecting the Linux address fails if
// the wrong platform is picked. Nothing here checks that version, address and signature agree,
// which lets tests publish mismatched ones.
std::string manifesteLinux(const std::string& version, const std::string& url, const std::string& signature) {
  return Json{{"version", version},
              {"notes", "Nouveau module des stocks."},
              {"pub_date", "2026-03-01T10:00:00Z"},
              {"platforms",
               {{"darwin-x86_64", {{"url", "https://ailleurs.invalid/mac.tar.gz"}, {"signature", "c2ln"}}},
                {"linux-x86_64", {{"url", url}, {"signature", signature}}}}}}
      .dump();
}

// One key pair, one certificate and one loopback HTTPS server for the whole suite; each test gets its
// own installed application folder.
class MiseAJourEssai : public testing::Test {
 protected:
  // The shared folder comes first because the keys and the certificate are created inside it, and
  // the server is built from the certificate.
  static void SetUpTestSuite() {
    commun_ = std::make_unique<essais::DossierTemporaire>();
    cle_ = essais::PaireCles::creer(commun_->chemin() / "cle");
    autre_ = essais::PaireCles::creer(commun_->chemin() / "autre");
    certificat_ = essais::Certificat::creer(commun_->chemin());
    serveur_ = std::make_unique<essais::ServeurHttps>(certificat_);
  }
  // The server goes before the folder that its certificate was created in.
  static void TearDownTestSuite() {
    serveur_.reset();
    commun_.reset();
  }

  // Also called directly by InstallationSigneeEdOuED to start again from 1.0.4, so it must work
  // more than once on the same root.
  void SetUp() override {
    application_ = racine_.chemin() / "nivoka-pisciculture";
    fs::create_directory(application_);
    essais::ecrireFichier(application_ / "nivoka", essais::programmeVersion("1.0.4"));
    fs::permissions(application_ / "nivoka", static_cast<fs::perms>(0755));
    essais::ecrireFichier(application_ / "ancienne.txt", "1.0.4");
    essais::ecrireFichier(application_ / kFichierInstallation, "1.0.4");
    // The server outlives each test, so answers set by an earlier one would still be served
    // without this reset.
    for (const char* chemin : {kSite, kSecours, kArchive}) serveur_->servir(chemin, 404);
  }

  // With no addresses given, both endpoints are used, the site first and the fallback second; a
  // test that passes its own list gets exactly that list.
  ReglagesMiseAJour reglages(std::vector<std::string> adresses = {}) const {
    ReglagesMiseAJour r;
    r.adresses = adresses.empty()
                     ? std::vector<std::string>{serveur_->adresse(kSite), serveur_->adresse(kSecours)}
                     : std::move(adresses);
    r.clePublique = cle_.clePublique();
    r.versionCourante = "1.0.4";
    r.plateforme = "linux-x86_64";
    r.application.dossier = application_;
    // The test server's own certificate is the authority given to the transfer. With the system's
    // list instead, a request to it ends as in the "certificat inconnu" case.
    r.transfert.autorites = certificat_.certificat;
    r.manifeste.delaiTotal = std::chrono::seconds(10);
    return r;
  }

  // A signed archive of a new version, published on the site: answers the archive's bytes.
  std::string publier(const std::vector<Entree>& entrees, bool ancienne = false) {
    const std::string archive = essais::archiveTarGz(entrees);
    const fs::path fichier = racine_.chemin() / "publiee.tar.gz";
    // The file has to be on disk before the manifest is built, since signer is given its path. The
    // same bytes are served, so signature and download agree until a test changes one of them.
    essais::ecrireFichier(fichier, archive);
    serveur_->servir(kArchive, 200, archive);
    serveur_->servir(
        kSite, 200,
        manifesteLinux("1.1.0", serveur_->adresse(kArchive), essais::base64(cle_.signer(fichier, ancienne))));
    return archive;
  }

  // annoncee is what the program says of itself, apart from the 1.1.0 that publier puts in the
  // manifest. Passing 1.0.4 gives a correctly signed archive whose program contradicts its
  // manifest.
  static std::vector<Entree> nouvelleVersion(const std::string& annoncee = "1.1.0") {
    return {{"nivoka", Type::Fichier, essais::programmeVersion(annoncee), 0755},
            {"nouvelle.txt", Type::Fichier, "1.1.0"},
            {std::string(kFichierInstallation), Type::Fichier, "1.1.0"}};
  }

  // The installed folder is exactly the old version, and nothing was left beside it.
  void ancienneVersionEnPlace(const std::string& contexte) const {
    EXPECT_EQ(essais::lireFichier(application_ / "ancienne.txt"), "1.0.4") << contexte;
    EXPECT_EQ(essais::lireFichier(application_ / "nivoka"), essais::programmeVersion("1.0.4")) << contexte;
    EXPECT_EQ(essais::lireFichier(application_ / kFichierInstallation), "1.0.4") << contexte;
    EXPECT_FALSE(fs::exists(application_ / "nouvelle.txt")) << contexte;
    // Looks at the root rather than the application folder: a working folder or a kept old version
    // left there would appear as an extra name. The expected list includes the archive and its
    // signature file, so publier must have run first. Sorted because directory_iterator gives no
    // fixed order.
    std::vector<std::string> voisins;
    for (const auto& entree : fs::directory_iterator(racine_.chemin()))
      voisins.push_back(entree.path().filename());
    std::sort(voisins.begin(), voisins.end());
    EXPECT_EQ(voisins,
              (std::vector<std::string>{"nivoka-pisciculture", "publiee.tar.gz", "publiee.tar.gz.minisig"}))
        << contexte;
  }

  static inline std::unique_ptr<essais::DossierTemporaire> commun_;
  static inline essais::PaireCles cle_;
  static inline essais::PaireCles autre_;
  static inline essais::Certificat certificat_;
  static inline std::unique_ptr<essais::ServeurHttps> serveur_;
  // GoogleTest builds a new fixture object for each test, so this root and the application in it
  // are not shared, unlike the static members above.
  essais::DossierTemporaire racine_;
  fs::path application_;
};

TEST_F(MiseAJourEssai, VerificationSelonLesSources) {
  const std::string archive = serveur_->adresse(kArchive);
  const std::string site = manifesteLinux("1.1.0", archive, "c2ln");
  const std::string secours = manifesteLinux("1.0.9", archive, "c2ln");
  // An empty attendue means that verifier must answer nothing, not that it must throw.
  struct Cas {
    const char* nom;
    int statutSite;
    std::string corpsSite;
    int statutSecours;
    std::string corpsSecours;
    std::string versionCourante;
    std::optional<std::string> attendue;
  };
  // Where the answer should be nothing after an equal, older or 204 answer, the fallback still
  // serves 1.1.0: a check that went on would find it and fail the case. Where the fallback should
  // be used, it serves 1.0.9, so the result shows which endpoint answered. The 1.0.10 cases need
  // numeric comparison, since as text "1.0.10" sorts before "1.0.9".
  const Cas cas[] = {
      {"plus récente", 200, site, 404, "", "1.0.4", "1.1.0"},
      {"égale", 200, manifesteLinux("1.0.4", archive, "c2ln"), 200, site, "1.0.4", std::nullopt},
      {"plus ancienne, pas de retour en arrière", 200, manifesteLinux("1.0.3", archive, "c2ln"), 200, site,
       "1.0.4", std::nullopt},
      {"1.0.10 après 1.0.9", 200, manifesteLinux("1.0.10", archive, "c2ln"), 404, "", "1.0.9", "1.0.10"},
      {"1.0.9 avant 1.0.10", 200, manifesteLinux("1.0.9", archive, "c2ln"), 200, site, "1.0.10",
       std::nullopt},
      {"204 : rien de neuf", 204, "", 200, site, "1.0.4", std::nullopt},
      {"site en erreur : secours", 500, "", 200, secours, "1.0.4", "1.0.9"},
      {"manifeste illisible : secours", 200, "<html>maintenance</html>", 200, secours, "1.0.4", "1.0.9"},
      {"manifeste sans version : secours", 200, R"({"notes":"x"})", 200, secours, "1.0.4", "1.0.9"},
      {"pas pour cette plateforme : secours", 200,
       R"({"version":"1.1.0","platforms":{"windows-x86_64":{"url":"https://a/w.zip","signature":"c2ln"}}})",
       200, secours, "1.0.4", "1.0.9"},
  };
  for (const auto& c : cas) {
    serveur_->servir(kSite, c.statutSite, c.corpsSite);
    serveur_->servir(kSecours, c.statutSecours, c.corpsSecours);
    ReglagesMiseAJour r = reglages();
    r.versionCourante = c.versionCourante;
    const MiseAJour miseAJour(std::move(r));
    const auto disponible = miseAJour.verifier();
    // Ends the test on a mismatch, because *c.attendue below may be read only when both sides hold
    // a value.
    ASSERT_EQ(disponible.has_value(), c.attendue.has_value()) << c.nom;
    if (disponible) {
      EXPECT_EQ(disponible->version, *c.attendue) << c.nom;
      EXPECT_EQ(disponible->notes, "Nouveau module des stocks.") << c.nom;
      EXPECT_EQ(disponible->paquet.url, archive) << c.nom;
    }
  }
}

TEST_F(MiseAJourEssai, PremiereSourceInjoignableAlorsSecours) {
  serveur_->servir(kSecours, 200, manifesteLinux("1.2.0", serveur_->adresse(kArchive), "c2ln"));
  // The shared server may already have counted requests from earlier tests, so the check is on the
  // difference and not on the total.
  const int avant = serveur_->demandes(kSecours);
  const MiseAJour miseAJour(reglages(
      {"https://127.0.0.1:" + std::to_string(essais::portFerme()) + kSite, serveur_->adresse(kSecours)}));
  const auto disponible = miseAJour.verifier();
  ASSERT_TRUE(disponible);
  EXPECT_EQ(disponible->version, "1.2.0");
  EXPECT_EQ(serveur_->demandes(kSecours), avant + 1);
  // Compared as text, which also fixes the key order: ordered_json writes the members in the order
  // versJson lists them.
  EXPECT_EQ(versJson(disponible).dump(), R"({"version":"1.2.0","body":"Nouveau module des stocks."})");
  EXPECT_EQ(versJson(std::optional<MiseAJourDisponible>()), nullptr);
}

TEST_F(MiseAJourEssai, AucuneSourceNeRepondBien) {
  serveur_->servir(kSite, 503);
  serveur_->servir(kSecours, 200, "{");
  struct Cas {
    const char* nom;
    std::vector<std::string> adresses;
    std::string autorites;
    std::string message;
  };
  // The "source 1 :" prefixes appear only when several endpoints are set, so the single-address
  // cases expect the bare reason. The empty list of the first case stands for both endpoints,
  // through reglages. The unknown-certificate case swaps the test authority for the system's list,
  // which does not hold the server's certificate.
  const Cas cas[] = {
      {"deux échecs",
       {},
       certificat_.certificat,
       "source 1 : le serveur a répondu HTTP 503 ; source 2 : manifeste illisible : ce n'est pas du JSON"},
      {"certificat inconnu",
       {serveur_->adresse(kSite)},
       "/etc/ssl/certs/ca-certificates.crt",
       "le certificat du serveur n'est pas reconnu"},
      {"http refusé",
       {"http://127.0.0.1:1/mises-a-jour/pisciculture.json"},
       certificat_.certificat,
       "seules les adresses https sont acceptées"},
      {"serveur éteint",
       {"https://127.0.0.1:" + std::to_string(essais::portFerme()) + "/x.json"},
       certificat_.certificat,
       "serveur injoignable"},
  };
  for (const auto& c : cas) {
    ReglagesMiseAJour r = reglages(c.adresses);
    r.transfert.autorites = c.autorites;
    const MiseAJour miseAJour(std::move(r));
    try {
      miseAJour.verifier();
      ADD_FAILURE() << c.nom;
    } catch (const ErreurMiseAJour& erreur) {
      EXPECT_EQ(erreur.what(), c.message) << c.nom;
    }
  }
}

TEST_F(MiseAJourEssai, ManifesteTropGrandRefuse) {
  // 65 * 1024 spaces and two more characters make 66562 bytes, above the manifest limit of 65536.
  // JSON allows leading spaces, and the message compared below tells a refusal for size from one
  // for content.
  serveur_->servir(kSite, 200, std::string(65 * 1024, ' ') + "{}");
  const MiseAJour miseAJour(reglages({serveur_->adresse(kSite)}));
  EXPECT_THROW(
      {
        try {
          miseAJour.verifier();
        } catch (const ErreurMiseAJour& erreur) {
          EXPECT_STREQ(erreur.what(), "le fichier est trop volumineux");
          // Thrown again so that EXPECT_THROW sees the exception; the inner catch is there to
          // compare the message.
          throw;
        }
      },
      ErreurMiseAJour);
}

TEST_F(MiseAJourEssai, InstallationSigneeEdOuED) {
  for (const bool ancienne : {false, true}) {
    // Each pass uses a different signature form and must start from 1.0.4 again. The first pass
    // leaves the new version in place and the old one beside it, and both have to go before SetUp
    // rebuilds the folder.
    fs::remove_all(application_);
    fs::remove_all(dossierPrecedent(application_));
    SetUp();
    const std::string archive = publier(nouvelleVersion(), ancienne);
    MiseAJour miseAJour(reglages());
    std::vector<Json> evenements;
    // Declared after miseAJour and so destroyed before it: the reservation's destructor writes to
    // a flag inside the updater, which must still exist.
    const auto reservation = miseAJour.reserver();
    ASSERT_TRUE(reservation);
    miseAJour.installer(*reservation, [&](const EvenementProgres& e) { evenements.push_back(versJson(e)); });

    EXPECT_EQ(essais::lireFichier(application_ / "nouvelle.txt"), "1.1.0");
    EXPECT_FALSE(fs::exists(application_ / "ancienne.txt"));
    EXPECT_EQ(essais::lireFichier(dossierPrecedent(application_) / "ancienne.txt"), "1.0.4");
    EXPECT_EQ(fs::status(application_).permissions(), static_cast<fs::perms>(0755));

    ASSERT_GE(evenements.size(), 3u);
    EXPECT_EQ(evenements.front(), (Json{{"evenement", "Started"}, {"longueurTotale", archive.size()}}));
    EXPECT_EQ(evenements.back(), (Json{{"evenement", "Finished"}}));
    // Each Progress carries the size of one chunk, not a running total, so the events between the
    // first and the last must add up to the archive's size.
    std::size_t recus = 0;
    for (std::size_t i = 1; i + 1 < evenements.size(); ++i) {
      EXPECT_EQ(evenements[i]["evenement"], "Progress");
      recus += evenements[i]["longueurMorceau"].get<std::size_t>();
    }
    EXPECT_EQ(recus, archive.size());
    // Installed and waiting for a restart: nothing newer is left to install.
    EXPECT_FALSE(miseAJour.verifier());
  }
}

TEST_F(MiseAJourEssai, UneInstallationALaFois) {
  MiseAJour miseAJour(reglages());
  {
    auto premiere = miseAJour.reserver();
    ASSERT_TRUE(premiere);
    EXPECT_FALSE(miseAJour.reserver());
    bool autreFilRefuse = false;
    // join makes the thread's write visible before autreFilRefuse is read, so a plain bool is
    // enough.
    std::thread([&] { autreFilRefuse = !miseAJour.reserver().has_value(); }).join();
    EXPECT_TRUE(autreFilRefuse);
    // The right moves to deplacee, leaving premiere's Reservation with a null pointer. Destroying
    // that emptied one must not clear the flag, hence the refusal expected just after reset; the
    // flag is freed when deplacee leaves the block.
    const MiseAJour::Reservation deplacee(std::move(*premiere));
    premiere.reset();
    EXPECT_FALSE(miseAJour.reserver());
  }
  EXPECT_TRUE(miseAJour.reserver());
}

TEST_F(MiseAJourEssai, ToutEchecLaisseLAncienneVersion) {
  struct Cas {
    const char* nom;
    std::vector<Entree> entrees;
    // Changes what is published after the archive was signed and served.
    std::function<void(const std::string& archive)> alterer;
    std::string message;
  };
  // Builds an alteration that takes the real .minisig text, passes it through changer and
  // publishes the result, leaving the archive as signed. changer is captured by copy because the
  // returned function outlives this call and is run later, from the table.
  const auto signatureServie = [&](const std::function<std::string(const std::string&)>& changer) {
    return [&, changer](const std::string&) {
      const fs::path fichier = racine_.chemin() / "publiee.tar.gz";
      const std::string signature = changer(essais::lireFichier(fichier.string() + ".minisig"));
      serveur_->servir(kSite, 200,
                       manifesteLinux("1.1.0", serveur_->adresse(kArchive), essais::base64(signature)));
    };
  };
  // Cases with an alterer fail at the signature or the download. Those without one are properly
  // signed, so verifierSignature lets them through and the refusal comes from remplacer: a genuine
  // signature does not excuse a forbidden path, a link leading out, a missing program or one that
  // fails to start.
  const Cas cas[] = {
      {"signature fausse", nouvelleVersion(), signatureServie(essais::signatureFaussee),
       "la signature ne correspond pas au fichier téléchargé"},
      {"autre clé", nouvelleVersion(), signatureServie([&](const std::string&) {
         // The key id is checked before the signature itself, so this signature, valid for its own
         // pair, is refused as another key's rather than as a mismatch.
         return autre_.signer(racine_.chemin() / "publiee.tar.gz");
       }),
       "la mise à jour est signée par une autre clé"},
      {"commentaire de confiance modifié", nouvelleVersion(),
       signatureServie([&](const std::string& s) { return remplacerLigne(s, 2, "trusted comment: 9.9.9"); }),
       "le commentaire de confiance de la signature a été modifié"},
      {"archive modifiée", nouvelleVersion(),
       [&](const std::string& archive) {
         std::string changee = archive;
         // Flips one bit in the middle: the size stays the same, and the manifest still carries
         // the signature of the original bytes.
         changee[changee.size() / 2] = static_cast<char>(changee[changee.size() / 2] ^ 0x20);
         serveur_->servir(kArchive, 200, changee);
       },
       "la signature ne correspond pas au fichier téléchargé"},
      {"archive absente", nouvelleVersion(), [&](const std::string&) { serveur_->servir(kArchive, 404); },
       "le serveur a répondu HTTP 404"},
      {"chemin qui remonte",
       {{"nivoka", Type::Fichier, essais::programmeVersion("1.1.0"), 0755}, {"../x", Type::Fichier, "x"}},
       {},
       "archive refusée : chemin interdit « ../x »"},
      {"chemin absolu", {{"/abs", Type::Fichier, "x"}}, {}, "archive refusée : chemin interdit « /abs »"},
      {"lien vers l'extérieur",
       {{"nivoka", Type::Lien, "../../bin/sh"}},
       {},
       "archive refusée : lien « nivoka » vers l'extérieur"},
      {"sans le programme",
       {{"autre", Type::Fichier, "x", 0755}},
       {},
       "l'archive ne contient pas le programme « nivoka »"},
      {"sans le fichier d'installation",
       {{"nivoka", Type::Fichier, essais::programmeVersion("1.1.0"), 0755}},
       {},
       "l'archive ne contient pas le fichier « installation-utilisateur.txt »"},
      {"fichier d'installation qui est un lien",
       {{"nivoka", Type::Fichier, essais::programmeVersion("1.1.0"), 0755},
        {std::string(kFichierInstallation), Type::Lien, "nivoka"}},
       {},
       "l'archive ne contient pas le fichier « installation-utilisateur.txt »"},
      {"programme non exécutable",
       {{"nivoka", Type::Fichier, essais::programmeVersion("1.1.0"), 0644}},
       {},
       "l'archive ne contient pas le programme « nivoka »"},
      {"nouvelle version qui ne démarre pas",
       {{"nivoka", Type::Fichier, "#!/bin/sh\nexit 1\n", 0755},
        {std::string(kFichierInstallation), Type::Fichier, "1.1.0"}},
       {},
       "la nouvelle version ne démarre pas sur cet ordinateur"},
      {"nouvelle version qui annonce autre chose",
       nouvelleVersion("1.0.4"),
       {},
       "le programme installé annonce la version « 1.0.4 » au lieu de la version publiée"},
  };
  for (const auto& c : cas) {
    // Publishing again for each case also undoes what the previous alterer served.
    const std::string archive = publier(c.entrees);
    if (c.alterer) c.alterer(archive);
    MiseAJour miseAJour(reglages());
    const auto reservation = miseAJour.reserver();
    try {
      miseAJour.installer(*reservation, {});
      ADD_FAILURE() << c.nom;
    } catch (const ErreurMiseAJour& erreur) {
      // Compares only the beginning, since a message may go on with details after the expected
      // text.
      EXPECT_EQ(std::string(erreur.what()).substr(0, c.message.size()), c.message) << c.nom;
    }
    ancienneVersionEnPlace(c.nom);
  }
}

TEST_F(MiseAJourEssai, ArretPendantLeTelechargement) {
  publier(nouvelleVersion());
  MiseAJour miseAJour(reglages());
  std::stop_source arret;
  const auto reservation = miseAJour.reserver();
  try {
    miseAJour.installer(
        *reservation,
        [&](const EvenementProgres& evenement) {
          // Stops from inside the progress callback, at the start event, so the request comes
          // during the archive's transfer, after the manifest was accepted.
          if (evenement.type == EvenementProgres::Type::Debut) arret.request_stop();
        },
        arret.get_token());
    ADD_FAILURE();
  } catch (const ErreurMiseAJour& erreur) {
    EXPECT_STREQ(erreur.what(), "téléchargement interrompu");
  }
  ancienneVersionEnPlace("arrêt");
  // The same token stays stopped, so this check throws before it asks any endpoint.
  EXPECT_THROW(miseAJour.verifier(arret.get_token()), ErreurMiseAJour);
}

TEST_F(MiseAJourEssai, SansCleOuSansNouveauteRienNEstInstalle) {
  publier(nouvelleVersion());
  struct Cas {
    const char* nom;
    std::function<void(ReglagesMiseAJour&)> regler;
    std::string message;
  };
  // publier offers a properly signed 1.1.0, so each refusal comes from what regler changes: no
  // key, a key missing its first four characters, or a running version equal to the published one.
  const Cas cas[] = {
      {"sans clé", [](ReglagesMiseAJour& r) { r.clePublique.clear(); },
       "cette version n'a pas de clé de vérification : aucune mise à jour ne peut être installée"},
      {"clé illisible", [](ReglagesMiseAJour& r) { r.clePublique = r.clePublique.substr(4); },
       "la clé publique de cette version est illisible"},
      {"déjà à jour", [](ReglagesMiseAJour& r) { r.versionCourante = "1.1.0"; },
       "aucune version plus récente n'est publiée"},
  };
  for (const auto& c : cas) {
    ReglagesMiseAJour r = reglages();
    c.regler(r);
    MiseAJour miseAJour(std::move(r));
    const auto reservation = miseAJour.reserver();
    try {
      miseAJour.installer(*reservation, {});
      ADD_FAILURE() << c.nom;
    } catch (const ErreurMiseAJour& erreur) {
      EXPECT_EQ(erreur.what(), c.message) << c.nom;
    }
    ancienneVersionEnPlace(c.nom);
  }
}

// A folder no update archive was unpacked into (the system package's /usr/bin, a build folder) is
// refused before the network is asked anything, and never swapped even by a direct call.
TEST_F(MiseAJourEssai, DossierDuSystemeJamaisRemplace) {
  const std::string archive = publier(nouvelleVersion());
  // Without this file the folder counts as the system's, even though its user can still write it.
  fs::remove(application_ / kFichierInstallation);
  const int manifestes = serveur_->demandes(kSite);
  const int archives = serveur_->demandes(kArchive);
  MiseAJour miseAJour(reglages());
  EXPECT_EQ(miseAJour.gestion(), Gestion::Systeme);
  EXPECT_TRUE(miseAJour.verifier()) << "the system's user is still told a newer version exists";
  const auto reservation = miseAJour.reserver();
  try {
    miseAJour.installer(*reservation, {});
    ADD_FAILURE();
  } catch (const ErreurMiseAJour& erreur) {
    EXPECT_STREQ(erreur.what(), kGereeParLeSysteme);
  }
  // The one extra manifest request comes from the verifier call above; installer added none.
  EXPECT_EQ(serveur_->demandes(kSite), manifestes + 1);
  EXPECT_EQ(serveur_->demandes(kArchive), archives);
  try {
    // Goes around installer and its gestion check, to show that remplacer refuses such a folder by
    // itself.
    remplacer(essais::octetsDe(archive), reglages().application, *lireVersion("1.1.0"));
    ADD_FAILURE();
  } catch (const ErreurMiseAJour& erreur) {
    EXPECT_EQ(std::string(erreur.what()),
              "le dossier « " + fs::weakly_canonical(application_).string() +
                  " » n'a pas été installé depuis une archive de mise à jour : il "
                  "n'est pas remplacé");
  }
  // ancienneVersionEnPlace cannot serve here: it expects the installation file that this test
  // removed.
  EXPECT_EQ(essais::lireFichier(application_ / "nivoka"), essais::programmeVersion("1.0.4"));
  EXPECT_FALSE(fs::exists(application_ / "nouvelle.txt"));
}

TEST_F(MiseAJourEssai, EvenementsSansLongueurAnnoncee) {
  // An unknown length must reach the page as null, so that it is not mistaken for an archive of 0
  // bytes.
  EXPECT_EQ(versJson(EvenementProgres{EvenementProgres::Type::Debut, std::nullopt}),
            Json::parse(R"({"evenement":"Started","longueurTotale":null})"));
  EXPECT_EQ(versJson(EvenementProgres{EvenementProgres::Type::Progres, 42}),
            Json::parse(R"({"evenement":"Progress","longueurMorceau":42})"));
  EXPECT_EQ(versJson(EvenementProgres{EvenementProgres::Type::Fin, std::nullopt}),
            Json::parse(R"({"evenement":"Finished"})"));
}

TEST(MiseAJourReglages, VersionCouranteEtReglagesDeConstruction) {
  ReglagesMiseAJour r;
  // A semantic version needs three numbers, so the constructor refuses these two.
  r.versionCourante = "1.0";
  EXPECT_THROW(MiseAJour{r}, ErreurMiseAJour);
  const ReglagesMiseAJour construction = reglagesDeConstruction();
  ASSERT_EQ(construction.adresses.size(), 2u);
  EXPECT_TRUE(construction.adresses[0].ends_with("/mises-a-jour/pisciculture.json"));
  EXPECT_TRUE(construction.adresses[1].ends_with("/main/mises-a-jour/pisciculture.json"));
  // A build without a key is accepted: it can still check for versions, and installer refuses to
  // go further.
  EXPECT_TRUE(construction.clePublique.empty() || construction.clePublique.size() == 152);
  EXPECT_TRUE(lireVersion(construction.versionCourante));
}

}  // namespace
}  // namespace nivoka::miseajour
