/*
 * Runs the report and document commands end to end through CommandesFichiers::executer, inside a
 * temporary folder tree, and checks the JSON answer, the files left on disk and the calls the
 * opener received. The fixture keeps the environment, temporary folder, clock and opener in
 * fields; reglages() turns them into settings and appeler() builds a new command table from them
 * for one call, so a test changes a field and calls again. refus() and valeur() read the two kinds
 * of answer, while appels() and ecrits() read the effects back. The clock stands still unless a
 * test moves it and file names carry its time, so a repeated accepted call meets the file of the
 * first one.
 */
#include "commandes_fichiers.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sodium.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include "tests/outils/dossier_temporaire.h"

namespace nivoka {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Differs plainly from kPid, so an expected name such as rapport-4242-<kN>.html also proves in
// which order the process id and the time appear.
constexpr std::int64_t kNanos = 1741079702123456789;
constexpr long long kPid = 4242;
const std::string kN = std::to_string(kNanos);
// Must match the text in decoderPdf character for character: refusals are compared whole, so a
// change of wording there has to be repeated here.
constexpr const char* kDecodage =
    "Décodage du PDF : le contenu n'est pas du Base64 standard complet (alphabet, remplissage « = »).";
constexpr const char* kHorloge =
    "Horloge du système invalide : la date est antérieure au 1er janvier 1970, corrigez-la puis réessayez.";

// Expected system reasons are built from the error code, because their wording belongs to the C
// library and may differ between machines.
std::string messageSysteme(int code) { return std::system_category().message(code); }

// A file that cannot be opened reads as an empty string, not as an error. Reading through the
// stream buffer needs no size beforehand, which also suits the /proc entries read further down.
std::string lire(const fs::path& chemin) {
  std::ifstream flux(chemin, std::ios::binary);
  std::stringstream contenu;
  contenu << flux.rdbuf();
  return contenu.str();
}

// Replaces what the file held. The unnamed stream is destroyed at the end of the statement, so the
// bytes are flushed and the file closed before the next line runs.
void ecrire(const fs::path& chemin, std::string_view contenu) {
  std::ofstream(chemin, std::ios::binary) << contenu;
}

// lstat does not follow a symbolic link, so the bits are those of the entry itself. The mask drops
// the file type and keeps the permission bits with setuid, setgid and sticky, so a comparison with
// 0600 also rules those three out.
mode_t mode(const fs::path& chemin) {
  struct stat etat {};
  EXPECT_EQ(lstat(chemin.c_str(), &etat), 0) << chemin;
  return etat.st_mode & 07777;
}

// Every file below `dossier`, as paths relative to it, sorted.
std::vector<std::string> fichiersSous(const fs::path& dossier) {
  std::vector<std::string> noms;
  std::error_code erreur;
  // With an error code in place of exceptions, a folder that does not exist gives an empty list.
  // Tests rely on this to say that nothing was written when the folder was not even created.
  for (fs::recursive_directory_iterator it(dossier, erreur), fin; it != fin; it.increment(erreur)) {
    // Folders are left out, so an empty folder created by a command does not show here; a test
    // that cares must check for it with fs::exists.
    if (!it->is_directory()) noms.push_back(fs::relative(it->path(), dossier).string());
  }
  // Directory iteration has no fixed order, and callers compare the list with an exact vector.
  std::sort(noms.begin(), noms.end());
  return noms;
}

std::string base64(std::string_view octets) {
  // The length libsodium gives includes a terminating zero: one byte needs 5, four characters plus
  // the zero. It is removed below so that it does not become part of the JSON text.
  std::string texte(sodium_base64_encoded_len(octets.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(texte.data(), texte.size(), reinterpret_cast<const unsigned char*>(octets.data()),
                    octets.size(), sodium_base64_VARIANT_ORIGINAL);
  texte.pop_back();  // the terminating zero
  return texte;
}

// A PDF's first bytes, then filler up to `taille`.
std::string pdf(std::size_t taille) {
  // The header takes 9 bytes, so pdf(100) adds the 91 byte values 0 to 90. The filler holds zeros
  // and, from 138 bytes on, values above 127, which shows that the content goes through as binary.
  std::string octets = "%PDF-1.7\n";
  for (std::size_t i = 0; octets.size() < taille; ++i) octets += static_cast<char>(i % 256);
  octets.resize(taille);
  return octets;
}

std::string html(std::size_t taille) {
  std::string page = "<!doctype html>";
  // Pads without ever cutting the 15-byte opening: html(20) is that opening and five 'x'. The
  // second resize only matters for a size below 15, where it shortens the opening itself.
  page.resize(std::max(taille, page.size()), 'x');
  page.resize(taille);
  return page;
}

// Files may grow no larger than `octets` while it lives: the next write fails as a full disk would.
class LimiteTailleFichiers {
 public:
  // SIGXFSZ is ignored before the limit drops, since its default action would end the test
  // process; with it ignored, the write returns EFBIG. Only the soft limit is lowered, which lets
  // the destructor raise it again without privileges. The limit holds for the whole process, so
  // the object should live just around the call under test.
  explicit LimiteTailleFichiers(rlim_t octets) {
    getrlimit(RLIMIT_FSIZE, &avant_);
    signalAvant_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limite = avant_;
    limite.rlim_cur = octets;
    setrlimit(RLIMIT_FSIZE, &limite);
  }
  ~LimiteTailleFichiers() {
    // The reverse order of the constructor: the limit goes back up before the signal regains its
    // former handling.
    setrlimit(RLIMIT_FSIZE, &avant_);
    signal(SIGXFSZ, signalAvant_);
  }
  // A copy would restore the saved limit from its own destructor, while the first object is still
  // meant to hold it down.
  LimiteTailleFichiers(const LimiteTailleFichiers&) = delete;
  LimiteTailleFichiers& operator=(const LimiteTailleFichiers&) = delete;

 private:
  rlimit avant_{};
  sighandler_t signalAvant_ = SIG_DFL;
};

// One call's arguments and the refusal expected ("" where the call is accepted).
struct CasArguments {
  const char* nom;
  Json arguments;
  std::string attendu;
};

// A home folder whose user-dirs.dirs names ~/Téléchargements (a French desktop), a temporary folder, a
// fixed clock and process id, and stand-in openers that note each call ("<count of arguments>|<first>").
class CommandesFichiersEssai : public ::testing::Test {
 protected:
  // May run more than once in a test: create_directories accepts folders that exist and the files
  // are simply rewritten. SansDossierUtilisateurNiTelechargements calls it again for each of its
  // cases.
  void SetUp() override {
    fs::create_directories(home_ / ".config");
    fs::create_directories(telechargements_);
    fs::create_directories(temporaire_);
    fs::create_directories(racine_.chemin() / "bin");
    ecrire(home_ / ".config/user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\n");
    ouvreurReussi_ = ouvreurSortant(0);
    ouvreurEchoue_ = ouvreurSortant(1);
    ouvreur_ = ouvreurReussi_;
    variables_["HOME"] = home_.string();
  }

  // Writes a shell script that appends one line to appels_ and exits with `code`; called with the
  // single argument /a/b.pdf it notes "1|/a/b.pdf". A count other than 1 would show that the path
  // was split or that something was added. The log path stands between single quotes in the
  // script, so it must hold none itself.
  std::string ouvreurSortant(int code) const {
    const fs::path script = racine_.chemin() / "bin" / ("ouvreur-" + std::to_string(code));
    ecrire(script, "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" + appels_.string() + "'\nexit " +
                       std::to_string(code) + "\n");
    // The script is started as a program, so it needs the execute bit, which a file freshly
    // written by ecrire does not have.
    fs::permissions(script, fs::perms::owner_all);
    return script.string();
  }

  // The lambdas capture the fixture and read variables_, temporaire_ and instant_ when a command
  // asks for them, whereas ouvreur_ is read once, here. The settings must not outlive the fixture.
  ReglagesFichiers reglages() const {
    ReglagesFichiers reglages;
    reglages.environnement = [this](const std::string& nom) -> std::optional<std::string> {
      const auto valeur = variables_.find(nom);
      // An unset variable and an empty one stay distinct, so that a missing HOME and an empty HOME
      // can be tested as two cases.
      if (valeur == variables_.end()) return std::nullopt;
      return valeur->second;
    };
    reglages.telechargementsXdg = true;
    reglages.dossierTemporaire = [this] { return temporaire_; };
    reglages.horloge = [this] { return instant_; };
    reglages.pid = kPid;
    reglages.ouvreur = ouvreur_;
    return reglages;
  }

  Json appeler(std::string_view commande, const Json& arguments) const {
    // A new table for each call picks up the current ouvreur_. Json::parse throws on text that is
    // not JSON, so a malformed envelope fails the test too.
    return Json::parse(CommandesFichiers(reglages()).executer(commande, arguments));
  }

  // The refusal text, or a note that the command succeeded.
  std::string refus(std::string_view commande, const Json& arguments) const {
    const Json reponse = appeler(commande, arguments);
    // An answer without "ok" counts as accepted here and as refused in valeur(), so in both
    // helpers a malformed envelope fails the comparison instead of passing unseen.
    if (reponse.value("ok", true)) return "(accepté : " + reponse.dump() + ")";
    return reponse.value("erreur", "(sans texte)");
  }

  Json valeur(std::string_view commande, const Json& arguments) const {
    const Json reponse = appeler(commande, arguments);
    // EXPECT does not stop the helper: after an unexpected refusal it returns a null value, and
    // the message shows the whole envelope with its reason.
    EXPECT_EQ(reponse.value("ok", false), true) << reponse.dump();
    return reponse.value("valeur", Json());
  }

  // No log file means no opener ever started, which reads as an empty list. For commands that do
  // not wait for the opener, the list may still be empty just after the answer.
  std::vector<std::string> appels() const {
    std::vector<std::string> lignes;
    std::ifstream flux(appels_);
    for (std::string ligne; std::getline(flux, ligne);) lignes.push_back(ligne);
    return lignes;
  }

  // Everything written under the home and temporary folders.
  std::vector<std::string> ecrits() const {
    // Within the home folder only the downloads folder is walked, so user-dirs.dirs does not
    // appear. The "tmp/" prefix lets a test turn a name back into its full path.
    std::vector<std::string> tout = fichiersSous(telechargements_);
    for (const auto& nom : fichiersSous(temporaire_)) tout.push_back("tmp/" + nom);
    return tout;
  }

  // The folder names are spelled out again instead of shared with the commands, so renaming a
  // folder there fails the tests.
  fs::path rapports() const { return temporaire_ / "nivoka-pisci-rapports"; }
  fs::path documents() const { return temporaire_ / "nivoka-pisci-documents-commerciaux"; }

  static Json argumentsPdf(const std::string& octets, const std::string& nom = "lots-pisciculture.pdf") {
    return Json{{"filename", nom}, {"contentB64", base64(octets)}};
  }
  // The defaults form an accepted call; refusal tests replace one field, so that a refusal can
  // come only from that field.
  static Json argumentsDocument(const std::string& reference = "VTE-0001",
                                const std::string& type = "Facture") {
    return Json{{"html", html(200)}, {"reference", reference}, {"kind", type}};
  }

  // Must stay the first field: members are initialised in the order of their declaration, and the
  // paths below are built from it.
  essais::DossierTemporaire racine_;
  fs::path home_ = racine_.chemin() / "home";
  fs::path telechargements_ = home_ / "Téléchargements";
  fs::path temporaire_ = racine_.chemin() / "tmp";
  fs::path appels_ = racine_.chemin() / "appels";
  std::map<std::string, std::string> variables_;
  InstantNano instant_{std::chrono::nanoseconds{kNanos}};
  std::string ouvreurReussi_;
  std::string ouvreurEchoue_;
  // The opener given to the next call. Emptied, it stands for a machine where no program is set.
  std::string ouvreur_;
};

TEST_F(CommandesFichiersEssai, CommandesConnues) {
  const CommandesFichiers commandes(reglages());
  for (const char* nom :
       {"save_report_pdf", "save_report_csv", "open_report_document", "open_commercial_document",
        "open_documents_folder", "save_backup", "open_backup_folder", "sauvegarde.recevoir"}) {
    EXPECT_TRUE(commandes.connait(nom)) << nom;
  }
  EXPECT_FALSE(commandes.connait("platform_name"));
  EXPECT_FALSE(commandes.connait("structure.lire"));
  // Compares the raw text and not parsed JSON, which fixes the key order and the absence of
  // spaces. An unknown name is answered with a refusal, not an exception.
  EXPECT_EQ(commandes.executer("sauvegarde.lire", Json::object()),
            R"({"ok":false,"erreur":"Commande inconnue : sauvegarde.lire"})");
}

TEST_F(CommandesFichiersEssai, PdfEcritDansTelechargementsPuisOuvert) {
  // 100 bytes is the smallest PDF accepted; the refusal test below covers 99.
  const std::string octets = pdf(100);
  const Json reponse = appeler("save_report_pdf", argumentsPdf(octets));
  const fs::path chemin = telechargements_ / ("lots-pisciculture-" + kN + ".pdf");
  // Objects of ordered_json compare with their keys in order, so "path" must come before "opened".
  EXPECT_EQ(reponse, (Json{{"ok", true}, {"valeur", {{"path", chemin.string()}, {"opened", true}}}}));
  EXPECT_EQ(lire(chemin), octets);
  EXPECT_EQ(mode(chemin), 0600);
  // No waiting is needed: the command answers only after the opener has ended, so its note is
  // already in the log.
  EXPECT_EQ(appels(), std::vector<std::string>{"1|" + chemin.string()});
}

TEST_F(CommandesFichiersEssai, PdfRefuseDansLOrdreDesVerifications) {
  const std::string nomInvalide = "Nom de PDF invalide ou contenu trop volumineux";
  const std::string pdfInvalide = "Fichier PDF invalide";
  // 120 bytes encode to whole groups of four characters, so the two added bytes form a group of
  // their own: 0xFB 0xFF gives "+/8=". The replacements turn it into "-_8=", which uses the two
  // characters that the URL alphabet has and the standard one lacks.
  std::string urlSure = base64(pdf(120) + "\xfb\xff");
  std::replace(urlSure.begin(), urlSure.end(), '+', '-');
  std::replace(urlSure.begin(), urlSure.end(), '/', '_');
  // The cases follow the order of the checks: name and text length, then decoding, then size and
  // header. "QQ==" decodes to one byte, 0x41; in "QR==" the R is 17, binary 010001, whose last
  // four bits belong to no byte and must be zero, so it is refused as not canonical. The case with
  // both name and Base64 wrong expects the name's text, which proves that the name is checked
  // first.
  const CasArguments cas[] = {
      {"sans arguments", Json::object(), nomInvalide},
      {"arguments en liste", Json::array({"lots-pisciculture.pdf"}), nomInvalide},
      {"nom numérique", {{"filename", 12}, {"contentB64", base64(pdf(100))}}, nomInvalide},
      {"extension en capitales", argumentsPdf(pdf(100), "lots-pisciculture.PDF"), nomInvalide},
      {"nom inconnu", argumentsPdf(pdf(100), "lots.pdf"), nomInvalide},
      {"partie de dossier", argumentsPdf(pdf(100), "../lots-pisciculture.pdf"), nomInvalide},
      {"chemin absolu", argumentsPdf(pdf(100), (telechargements_ / "lots-pisciculture.pdf").string()),
       nomInvalide},
      {"extension CSV", argumentsPdf(pdf(100), "lots-pisciculture.csv"), nomInvalide},
      {"sans contenu", {{"filename", "lots-pisciculture.pdf"}}, nomInvalide},
      {"contenu nul", {{"filename", "lots-pisciculture.pdf"}, {"contentB64", nullptr}}, nomInvalide},
      {"20 000 001 caractères",
       {{"filename", "lots-pisciculture.pdf"}, {"contentB64", std::string(20'000'001, 'A')}},
       nomInvalide},
      {"nom faux et Base64 faux", {{"filename", "lots.pdf"}, {"contentB64", "%%%"}}, nomInvalide},
      {"bits de remplissage non nuls",
       {{"filename", "lots-pisciculture.pdf"}, {"contentB64", "QR=="}},
       kDecodage},
      {"sans remplissage", {{"filename", "lots-pisciculture.pdf"}, {"contentB64", "QQ"}}, kDecodage},
      {"remplissage incomplet", {{"filename", "lots-pisciculture.pdf"}, {"contentB64", "QQ="}}, kDecodage},
      {"fin de ligne",
       {{"filename", "lots-pisciculture.pdf"}, {"contentB64", base64(pdf(150)) + "\n"}},
       kDecodage},
      {"suite après le remplissage",
       {{"filename", "lots-pisciculture.pdf"}, {"contentB64", "QQ==QQ=="}},
       kDecodage},
      {"alphabet des adresses", {{"filename", "lots-pisciculture.pdf"}, {"contentB64", urlSure}}, kDecodage},
      {"vide", argumentsPdf(""), pdfInvalide},
      {"un octet", {{"filename", "lots-pisciculture.pdf"}, {"contentB64", "QQ=="}}, pdfInvalide},
      {"99 octets", argumentsPdf(pdf(99)), pdfInvalide},
      {"100 octets sans en-tête", argumentsPdf("%PDF" + std::string(96, 'x')), pdfInvalide},
      {"en-tête en minuscules", argumentsPdf("%pdf-" + pdf(200).substr(5)), pdfInvalide},
  };
  for (const auto& c : cas) EXPECT_EQ(refus("save_report_pdf", c.arguments), c.attendu) << c.nom;
  // Checked once after all the cases: no refusal may leave a file or start the opener.
  EXPECT_TRUE(ecrits().empty());
  EXPECT_TRUE(appels().empty());
}

TEST_F(CommandesFichiersEssai, CsvEcritPuisOuvertSansAttendreNiLaisserDeZombie) {
  const std::string contenu = "Code;Espèce;Effectif\r\nLOT-0001;Tilapia;1 200\r\n";
  const fs::path chemin = telechargements_ / ("eau-pisciculture-" + kN + ".csv");
  // The answer is the bare path, without an "opened" field, since the command does not know yet
  // whether the opener will succeed.
  EXPECT_EQ(valeur("save_report_csv", {{"filename", "eau-pisciculture.csv"}, {"content", contenu}}),
            chemin.string());
  EXPECT_EQ(lire(chemin), contenu);
  EXPECT_EQ(mode(chemin), 0600);
  // Waits for the opener it did not wait for, and for its reaping; the limit only keeps a failure
  // from hanging.
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The opener runs in the background, so its note may arrive after the answer. Both waits share
  // one deadline.
  while (appels().empty() && std::chrono::steady_clock::now() < limite) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(appels(), std::vector<std::string>{"1|" + chemin.string()});
  // A child that has ended stays listed under the thread it belongs to until someone collects its
  // exit status. The lists of the process's threads are joined because the opener need not have
  // been started by the thread running the test.
  auto enfants = [] {
    std::string tous;
    for (const auto& fil : fs::directory_iterator("/proc/self/task")) tous += lire(fil.path() / "children");
    return tous;
  };
  while (!enfants().empty() && std::chrono::steady_clock::now() < limite) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(enfants(), "");
}

TEST_F(CommandesFichiersEssai, CsvLimitesEtNoms) {
  const std::string nomInvalide = "Nom de CSV invalide ou contenu trop volumineux";
  // The limit counts bytes, not characters: grand.substr(1) has 7,999,999 bytes and "é" adds two,
  // so that text of 8,000,000 characters has 8,000,001 bytes and is refused.
  const std::string grand(8'000'000, 'a');
  // The two accepted cases use different file names: the clock does not move here, so a second
  // accepted call under the same name would be refused for a file that exists.
  const CasArguments cas[] = {
      {"8 000 000 octets", {{"filename", "stocks-pisciculture.csv"}, {"content", grand}}, ""},
      {"8 000 001 octets", {{"filename", "stocks-pisciculture.csv"}, {"content", grand + "a"}}, nomInvalide},
      {"8 000 000 caractères dont un de deux octets",
       {{"filename", "stocks-pisciculture.csv"}, {"content", grand.substr(1) + "é"}},
       nomInvalide},
      {"vide", {{"filename", "ventes-pisciculture.csv"}, {"content", ""}}, ""},
      {"extension PDF", {{"filename", "ventes-pisciculture.pdf"}, {"content", "x"}}, nomInvalide},
      {"extension en capitales", {{"filename", "ventes-pisciculture.CSV"}, {"content", "x"}}, nomInvalide},
      {"partie de dossier", {{"filename", "a/ventes-pisciculture.csv"}, {"content", "x"}}, nomInvalide},
      {"contenu en liste",
       {{"filename", "ventes-pisciculture.csv"}, {"content", Json::array()}},
       nomInvalide},
      {"sans nom", {{"content", "x"}}, nomInvalide},
  };
  // With no opener the CSV is still saved and answered as a success, and the test leaves no
  // background process behind.
  ouvreur_.clear();
  for (const auto& c : cas) {
    const Json reponse = appeler("save_report_csv", c.arguments);
    // A success has no "erreur" key and so reads as "", the value expected for the accepted cases.
    EXPECT_EQ(reponse.value("erreur", ""), c.attendu) << c.nom;
  }
  EXPECT_EQ(ecrits(), (std::vector<std::string>{"stocks-pisciculture-" + kN + ".csv",
                                                "ventes-pisciculture-" + kN + ".csv"}));
  EXPECT_EQ(fs::file_size(telechargements_ / ("stocks-pisciculture-" + kN + ".csv")), 8'000'000u);
}

TEST_F(CommandesFichiersEssai, SansDossierUtilisateurNiTelechargements) {
  const Json pdfValide = argumentsPdf(pdf(300));
  const Json csvValide = {{"filename", "lots-pisciculture.csv"}, {"content", "a;b\r\n"}};
  struct Cas {
    const char* nom;
    std::function<void()> preparer;
    std::string attenduPdf;
    std::string attenduCsv;
  };
  // The two commands expect different spellings for the downloads folder, with and without
  // accents, because each passes its own text to telechargementsOuverts.
  const Cas cas[] = {
      {"sans HOME", [this] { variables_.erase("HOME"); }, "Dossier utilisateur introuvable",
       "Dossier utilisateur introuvable"},
      {"HOME vide", [this] { variables_["HOME"] = ""; }, "Dossier utilisateur introuvable",
       "Dossier utilisateur introuvable"},
      {"Téléchargements supprimé", [this] { fs::remove(telechargements_); },
       "Dossier Téléchargements introuvable", "Dossier Telechargements introuvable"},
      {"Téléchargements est un fichier",
       [this] {
         fs::remove(telechargements_);
         ecrire(telechargements_, "x");
       },
       "Dossier Téléchargements introuvable", "Dossier Telechargements introuvable"},
  };
  for (const auto& c : cas) {
    // Rebuilds the home folder and the HOME variable that the previous case took away.
    SetUp();
    c.preparer();
    // Taken after the case's own preparation, so that only what the commands do can make a
    // difference.
    const std::vector<std::string> avant = fichiersSous(racine_.chemin());
    EXPECT_EQ(refus("save_report_pdf", pdfValide), c.attenduPdf) << c.nom;
    EXPECT_EQ(refus("save_report_csv", csvValide), c.attenduCsv) << c.nom;
    // A content check comes before the folders are looked for.
    EXPECT_EQ(refus("save_report_pdf", argumentsPdf(pdf(99))), "Fichier PDF invalide") << c.nom;
    // Covers the whole tree, so a file written in some other place than the downloads folder would
    // be noticed as well.
    EXPECT_EQ(fichiersSous(racine_.chemin()), avant) << c.nom;
    // Clears the case's leftovers. If a plain file stayed in the place of the downloads folder,
    // the create_directories of a later SetUp would fail.
    fs::remove_all(home_);
  }
  EXPECT_TRUE(appels().empty());
}

TEST_F(CommandesFichiersEssai, SansFichierXdgLesTelechargementsSontDownloads) {
  fs::remove(home_ / ".config/user-dirs.dirs");
  // A missing Downloads folder is refused, not created; the same call succeeds once the folder
  // exists.
  EXPECT_EQ(refus("save_report_pdf", argumentsPdf(pdf(100))), "Dossier Téléchargements introuvable");
  fs::create_directory(home_ / "Downloads");
  EXPECT_EQ(valeur("save_report_pdf", argumentsPdf(pdf(100)))["path"],
            (home_ / "Downloads" / ("lots-pisciculture-" + kN + ".pdf")).string());
}

TEST_F(CommandesFichiersEssai, OuvreurDuPdfSansEffetSurLEnregistrement) {
  struct Cas {
    const char* nom;
    std::string ouvreur;
    bool ouvert;
  };
  const Cas cas[] = {
      {"sort avec 0", ouvreurReussi_, true},
      {"sort avec 1", ouvreurEchoue_, false},
      {"programme absent", (racine_.chemin() / "bin/absent").string(), false},
      {"aucun programme", "", false},
  };
  // One name per case: the clock stands still, so a repeated name would be refused as already
  // present before the opener is reached.
  const char* noms[] = {"rapport-general-pisciculture.pdf", "finances-pisciculture.pdf",
                        "sante-pisciculture.pdf", "achats-pisciculture.pdf"};
  for (std::size_t i = 0; i < std::size(cas); ++i) {
    ouvreur_ = cas[i].ouvreur;
    const Json reponse = valeur("save_report_pdf", argumentsPdf(pdf(500), noms[i]));
    EXPECT_EQ(reponse["opened"], cas[i].ouvert) << cas[i].nom;
    // The PDF must be complete on disk whatever the opener did, since saving is what the command
    // promises.
    EXPECT_EQ(lire(reponse["path"].get<std::string>()), pdf(500)) << cas[i].nom;
  }
  // Only the two scripts ran, the one that exits with 0 and the one that exits with 1; the absent
  // program and the empty setting start nothing.
  EXPECT_EQ(appels().size(), 2u);
}

TEST_F(CommandesFichiersEssai, RapportHtmlDansUnDossierTemporairePrive) {
  const std::string page = "<!doctype html><title>Lots</title><p>Bassin B-03 : 1 200 tilapias</p>";
  EXPECT_EQ(appeler("open_report_document", {{"html", page}}), (Json{{"ok", true}, {"valeur", nullptr}}));
  const fs::path chemin = rapports() / ("rapport-4242-" + kN + ".html");
  EXPECT_EQ(lire(chemin), page);
  EXPECT_EQ(mode(chemin), 0600);
  EXPECT_EQ(mode(rapports()), 0700);
  EXPECT_EQ(appels(), std::vector<std::string>{"1|" + chemin.string()});
}

TEST_F(CommandesFichiersEssai, RapportHtmlRefuse) {
  const std::string invalide = "Rapport HTML invalide ou trop volumineux";
  // "15 octets" is exactly the required opening, the shortest page accepted. The opening is
  // compared byte for byte, so capitals or a leading space refuse a page that a browser would
  // display.
  const CasArguments cas[] = {
      {"15 octets", {{"html", "<!doctype html>"}}, ""},
      {"4 000 000 octets", {{"html", html(4'000'000)}}, ""},
      {"4 000 001 octets", {{"html", html(4'000'001)}}, invalide},
      {"en capitales", {{"html", "<!DOCTYPE html><p>x</p>"}}, invalide},
      {"espace devant", {{"html", " <!doctype html><p>x</p>"}}, invalide},
      {"14 octets", {{"html", "<!doctype html"}}, invalide},
      {"sans html", Json::object(), invalide},
      {"html numérique", {{"html", 15}}, invalide},
  };
  for (const auto& c : cas) {
    // Gives each case its own file name, otherwise the second accepted page would meet the file of
    // the first.
    instant_ += std::chrono::nanoseconds(1);
    EXPECT_EQ(appeler("open_report_document", c.arguments).value("erreur", ""), c.attendu) << c.nom;
  }
  // Two files and two opener calls for the two accepted cases; the refused ones add neither.
  EXPECT_EQ(fichiersSous(rapports()).size(), 2u);
  EXPECT_EQ(appels().size(), 2u);
}

// A report page is refused when no program shows it; a commercial document is written all the same and
// answered with its path, `opened` false, so that the page can show it itself.
TEST_F(CommandesFichiersEssai, OuvertureDesPagesHtml) {
  struct Cas {
    const char* nom;
    std::string ouvreur;
    std::string rapport;
  };
  const Cas cas[] = {
      {"sort avec 1", ouvreurEchoue_, "Ouverture du rapport echouee : 1"},
      {"programme absent", (racine_.chemin() / "bin/absent").string(),
       "Navigateur indisponible : " + messageSysteme(ENOENT)},
      {"aucun programme", "", "Navigateur indisponible : aucun programme d'ouverture n'est réglé"},
  };
  for (const auto& c : cas) {
    instant_ += std::chrono::nanoseconds(1);
    ouvreur_ = c.ouvreur;
    // The refusal comes after the page is written, which is why the count at the end still finds
    // one report for each case.
    EXPECT_EQ(refus("open_report_document", {{"html", html(40)}}), c.rapport) << c.nom;
    // The name is rebuilt from instant_ because the clock moves on in each round.
    const fs::path document = documents() / ("Facture-VTE-0001-4242-" +
                                             std::to_string(instant_.time_since_epoch().count()) + ".html");
    EXPECT_EQ(valeur("open_commercial_document", argumentsDocument()),
              (Json{{"path", document.string()}, {"opened", false}}))
        << c.nom;
    EXPECT_EQ(lire(document), html(200)) << c.nom;
  }
  // The pages stay written: the user may open them by hand.
  EXPECT_EQ(fichiersSous(rapports()).size(), 3u);
  EXPECT_EQ(fichiersSous(documents()).size(), 3u);
}

// A browser tab already shows the document: written, not opened a second time. The folder of the
// documents is shown, and its path answered even without a program to show it.
TEST_F(CommandesFichiersEssai, DocumentSansOuvertureEtDossierDesDocuments) {
  Json arguments = argumentsDocument();
  // The opener set here would succeed, so `opened` false can come only from this argument.
  arguments["ouvrir"] = false;
  const fs::path chemin = documents() / ("Facture-VTE-0001-4242-" + kN + ".html");
  EXPECT_EQ(valeur("open_commercial_document", arguments),
            (Json{{"path", chemin.string()}, {"opened", false}}));
  EXPECT_EQ(lire(chemin), html(200));
  // Can be checked at once: with `ouvrir` false no opener is started, not even in the background.
  EXPECT_TRUE(appels().empty());

  EXPECT_EQ(valeur("open_documents_folder", Json::object()), documents().string());
  // The second call has no opener to start, so the log must end with the single note of the first.
  ouvreur_.clear();
  EXPECT_EQ(valeur("open_documents_folder", Json::object()), documents().string());
  // The opener runs in the background: its note may come a little later.
  for (int essai = 0; essai < 200 && appels().empty(); ++essai) {
    // At most 200 rounds of 10 ms, about two seconds; a note that never comes then fails the
    // comparison below.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(appels(), std::vector<std::string>{"1|" + documents().string()});
}

TEST_F(CommandesFichiersEssai, DocumentCommercialNommeParTypeEtReference) {
  // "Bon d'achat" loses its space and apostrophe in the file name, while the "ç" of "Reçu" stays.
  // The reference "VTE-" is accepted with nothing after the hyphen, which gives the double hyphen
  // in "Facture-VTE--4242-".
  const std::pair<const char*, const char*> cas[] = {
      {"Reçu", "REC-0001"}, {"Facture", "VTE-0001"}, {"Bon d'achat", "ACH-0001"}, {"Facture", "VTE-"}};
  for (const auto& [type, reference] : cas) {
    EXPECT_EQ(valeur("open_commercial_document", argumentsDocument(reference, type)).value("opened", false),
              true)
        << type;
  }
  // Listed in byte order, as fichiersSous sorts: '-' comes before '0', so "VTE--" precedes
  // "VTE-0001".
  const std::vector<std::string> attendus = {
      "Bondachat-ACH-0001-4242-" + kN + ".html", "Facture-VTE--4242-" + kN + ".html",
      "Facture-VTE-0001-4242-" + kN + ".html", "Reçu-REC-0001-4242-" + kN + ".html"};
  EXPECT_EQ(fichiersSous(documents()), attendus);
  EXPECT_EQ(mode(documents()), 0700);
  for (const auto& nom : attendus) {
    EXPECT_EQ(mode(documents() / nom), 0600) << nom;
    EXPECT_EQ(lire(documents() / nom), html(200)) << nom;
  }
  EXPECT_EQ(appels().size(), 4u);
}

TEST_F(CommandesFichiersEssai, DocumentCommercialRefuseDansLOrdre) {
  const std::string htmlInvalide = "Document HTML invalide ou trop volumineux";
  const std::string referenceInvalide = "Reference de document invalide";
  const std::string typeInvalide = "Type de document invalide";
  // Starts from an accepted document and replaces or adds one key, leaving the other arguments
  // valid.
  auto avec = [](const char* cle, Json valeur) {
    Json arguments = argumentsDocument();
    arguments[cle] = std::move(valeur);
    return arguments;
  };
  // The checks run html, then reference, then kind, and the first failure gives the text: with
  // everything wrong the html text is expected, with a valid page but a wrong reference and kind,
  // the reference text. "VTE-../../x" matters most for the disk, because the reference becomes
  // part of a file name.
  const CasArguments cas[] = {
      {"DOCTYPE en capitales", avec("html", "<!DOCTYPE html><p>Facture</p>"), htmlInvalide},
      {"2 000 001 octets", avec("html", html(2'000'001)), htmlInvalide},
      {"html absent", {{"reference", "VTE-0001"}, {"kind", "Facture"}}, htmlInvalide},
      {"tout faux", {{"html", "<html>"}, {"reference", "x"}, {"kind", "x"}}, htmlInvalide},
      {"soulignement", avec("reference", "VTE_0001"), referenceInvalide},
      {"minuscules", avec("reference", "vte-0001"), referenceInvalide},
      {"espace", avec("reference", "VTE-0 001"), referenceInvalide},
      {"préfixe inconnu", avec("reference", "FAC-0001"), referenceInvalide},
      {"trop courte", avec("reference", "VTE"), referenceInvalide},
      {"lettre accentuée", avec("reference", "VTE-000é"), referenceInvalide},
      {"partie de dossier", avec("reference", "VTE-../../x"), referenceInvalide},
      {"référence numérique", avec("reference", 1), referenceInvalide},
      {"référence et type faux", {{"html", html(20)}, {"reference", "x"}, {"kind", "x"}}, referenceInvalide},
      {"sans cédille", avec("kind", "Recu"), typeInvalide},
      {"minuscule", avec("kind", "facture"), typeInvalide},
      {"apostrophe typographique", avec("kind", "Bon d’achat"), typeInvalide},
      {"type absent", {{"html", html(20)}, {"reference", "ACH-0001"}}, typeInvalide},
  };
  for (const auto& c : cas) EXPECT_EQ(refus("open_commercial_document", c.arguments), c.attendu) << c.nom;
  // The largest page accepted, one byte below the refused case. Its file is the only one the
  // folder may hold.
  EXPECT_EQ(valeur("open_commercial_document", avec("html", html(2'000'000))).value("opened", false), true);
  EXPECT_EQ(fichiersSous(documents()).size(), 1u);
}

// The four commands, each with arguments it accepts.
struct CommandeValide {
  // `creation` and `ecriture` are the prefixes of the refusals expected when the file cannot be
  // created and when its bytes cannot be written.
  const char* commande;
  Json arguments;
  std::string creation;
  std::string ecriture;
};

// Tests depend on these values: HorlogeAvant1970 takes the CSV command by its index 1, and the
// contents of 4000 bytes must stay above the 1000-byte limit of EcritureInterrompueNeLaisseRien.
std::vector<CommandeValide> commandesValides() {
  return {
      {"save_report_pdf",
       {{"filename", "bassins-pisciculture.pdf"}, {"contentB64", base64(pdf(4000))}},
       "Création du PDF : ",
       "Écriture du PDF : "},
      {"save_report_csv",
       {{"filename", "bassins-pisciculture.csv"}, {"content", std::string(4000, ';')}},
       "Creation du CSV : ",
       "Ecriture du CSV : "},
      {"open_report_document", {{"html", html(4000)}}, "Creation du rapport : ", "Ecriture du rapport : "},
      {"open_commercial_document",
       {{"html", html(4000)}, {"reference", "REC-0042"}, {"kind", "Reçu"}},
       "Creation du document : ",
       "Ecriture du document : "},
  };
}

TEST_F(CommandesFichiersEssai, MemeNomDejaPresentLaisseIntact) {
  ouvreur_.clear();
  for (const auto& c : commandesValides()) {
    // Only the report page is refused when no program can show it; the other three commands count
    // as accepted. In both cases the file is on disk, which the second round needs.
    const bool html = std::string_view(c.commande) == "open_report_document";
    // Answered refused for the missing opener, but written all the same.
    EXPECT_NE(refus(c.commande, c.arguments).find(html ? "Navigateur" : "accepté"), std::string::npos)
        << c.commande;
  }
  const std::vector<std::string> premiers = ecrits();
  ASSERT_EQ(premiers.size(), 4u);
  std::map<std::string, std::string> contenus;
  for (const auto& nom : premiers) {
    const fs::path chemin = nom.starts_with("tmp/") ? temporaire_ / nom.substr(4) : telechargements_ / nom;
    contenus[nom] = lire(chemin);
    // Other content is put in place so that a command rewriting its file would be noticed; the
    // commands would write the same bytes again and hide it.
    ecrire(chemin, "déjà là");
  }
  for (auto c : commandesValides()) {
    // Same clock, process id and arguments lead to the same names, so creation must fail with
    // EEXIST instead of replacing the file.
    EXPECT_EQ(refus(c.commande, c.arguments), c.creation + messageSysteme(EEXIST)) << c.commande;
  }
  EXPECT_EQ(ecrits(), premiers);
  for (const auto& nom : premiers) {
    const fs::path chemin = nom.starts_with("tmp/") ? temporaire_ / nom.substr(4) : telechargements_ / nom;
    EXPECT_EQ(lire(chemin), "déjà là") << nom;
  }
}

TEST_F(CommandesFichiersEssai, EcritureInterrompueNeLaisseRien) {
  // The temporary folders exist beforehand, so that only the file's bytes meet the limit.
  fs::create_directory(rapports());
  // With both folders in place, what fails is the writing of the page and not an earlier step, so
  // the `ecriture` prefix is the one expected.
  fs::create_directory(documents());
  for (const auto& c : commandesValides()) {
    std::string reponse;
    {
      // The inner block raises the limit again before the assertions, whose own output could
      // otherwise be cut off if it goes to a file.
      LimiteTailleFichiers limite(1000);
      reponse = refus(c.commande, c.arguments);
    }
    EXPECT_EQ(reponse, c.ecriture + messageSysteme(EFBIG)) << c.commande;
  }
  // 1000 of the 4000 bytes may already have been written when the write fails, so an empty list
  // shows that the partial file was removed.
  EXPECT_TRUE(ecrits().empty());
  EXPECT_TRUE(appels().empty());
}

TEST_F(CommandesFichiersEssai, HorlogeAvant1970) {
  // One nanosecond before the epoch, the nearest refused instant; the epoch itself is accepted
  // below and gives a name ending in "-0.csv".
  instant_ = InstantNano{std::chrono::nanoseconds{-1}};
  for (const auto& c : commandesValides()) EXPECT_EQ(refus(c.commande, c.arguments), kHorloge) << c.commande;
  EXPECT_TRUE(ecrits().empty());
  // The two page commands read the clock before they open their folder, so a refused clock must
  // not leave an empty folder behind. ecrits() would not show one.
  EXPECT_FALSE(fs::exists(rapports()));
  EXPECT_FALSE(fs::exists(documents()));
  instant_ = InstantNano{};
  EXPECT_EQ(valeur("save_report_csv", commandesValides()[1].arguments),
            (telechargements_ / "bassins-pisciculture-0.csv").string());
}

TEST_F(CommandesFichiersEssai, DossiersTemporairesRefuses) {
  const fs::path ailleurs = racine_.chemin() / "ailleurs";
  fs::create_directory(ailleurs);
  const auto rapport = [this] { return refus("open_report_document", {{"html", html(30)}}); };
  const auto document = [this] { return refus("open_commercial_document", argumentsDocument()); };

  // A link already in place under the expected name would send the pages elsewhere, so it must be
  // refused and its target stay empty.
  fs::create_directory_symlink(ailleurs, rapports());
  fs::create_directory_symlink(ailleurs, documents());
  EXPECT_EQ(rapport(), "Dossier de rapports : " + rapports().string() + " est un lien symbolique");
  EXPECT_EQ(document(), "Dossier temporaire : " + documents().string() + " est un lien symbolique");
  EXPECT_TRUE(fichiersSous(ailleurs).empty());

  fs::remove(rapports());
  fs::remove(documents());
  // A plain file under the folder's name is refused with a text of its own, different from the one
  // for a link.
  ecrire(rapports(), "");
  ecrire(documents(), "");
  EXPECT_EQ(rapport(), "Dossier de rapports : " + rapports().string() + " n'est pas un dossier");
  EXPECT_EQ(document(), "Dossier temporaire : " + documents().string() + " n'est pas un dossier");

  fs::remove(rapports());
  fs::remove(documents());
  // An empty path stands for a system that gives no temporary folder; it is refused before any
  // folder is opened.
  temporaire_.clear();
  EXPECT_EQ(rapport(), "Dossier de rapports : dossier temporaire du système introuvable");
  EXPECT_EQ(document(), "Dossier temporaire : dossier temporaire du système introuvable");
  // A parent that does not exist is reported with the system's reason; only the last folder of the
  // path is ever created, not its parent.
  temporaire_ = racine_.chemin() / "absent";
  EXPECT_EQ(rapport(), "Dossier de rapports : " + messageSysteme(ENOENT));
  EXPECT_TRUE(appels().empty());
}

TEST_F(CommandesFichiersEssai, DossierTemporaireDUnAutreUtilisateurRefuse) {
  fs::create_directory(rapports());
  // Giving a folder to another account needs privileges, so the test is skipped where chown fails
  // instead of reporting a false failure.
  if (chown(rapports().c_str(), 65534, 65534) != 0)
    GTEST_SKIP() << "donner un dossier à un autre compte demande root";
  EXPECT_EQ(refus("open_report_document", {{"html", html(30)}}),
            "Dossier de rapports : " + rapports().string() + " appartient à un autre utilisateur");
  EXPECT_TRUE(fichiersSous(rapports()).empty());
}

TEST_F(CommandesFichiersEssai, DossierTemporaireDejaLaRendPrive) {
  fs::create_directory(documents());
  // Sets the mode explicitly, since the one given by create_directory depends on the umask. The
  // command must accept its user's own folder and bring it back to 0700.
  chmod(documents().c_str(), 0755);
  EXPECT_EQ(valeur("open_commercial_document", argumentsDocument()).value("opened", false), true);
  EXPECT_EQ(mode(documents()), 0700);
}

TEST_F(CommandesFichiersEssai, CheminTransmisTelQuelALOuvreur) {
  // Nothing of the path may be read by a shell: spaces, quotes, $(…) and ; reach the opener unchanged.
  temporaire_ = racine_.chemin() / "t m p $(touch pirate);'\"";
  fs::create_directory(temporaire_);
  // Compares the whole envelope as text, because a report page answers with a null value that
  // carries no path.
  EXPECT_EQ(refus("open_report_document", {{"html", html(30)}}), "(accepté : {\"ok\":true,\"valeur\":null})");
  const fs::path chemin = rapports() / ("rapport-4242-" + kN + ".html");
  EXPECT_EQ(appels(), std::vector<std::string>{"1|" + chemin.string()});
  EXPECT_TRUE(fs::exists(chemin));
  // If a shell had read the path, touch would have run in the opener's working folder; both likely
  // places are checked.
  EXPECT_FALSE(fs::exists("pirate"));
  EXPECT_FALSE(fs::exists(racine_.chemin() / "pirate"));
}

TEST_F(CommandesFichiersEssai, CheminNonUtf8RemplaceDansLaReponse) {
  // The byte 0xFF never occurs in UTF-8, yet it is valid in a Linux file name, so this home folder
  // can exist but cannot be written as it is in JSON.
  const fs::path home = racine_.chemin() / "h\xFFme";
  fs::create_directories(home / "Downloads");
  variables_["HOME"] = home.string();
  const Json reponse = valeur("save_report_pdf", argumentsPdf(pdf(100)));
  // In the answer the byte becomes U+FFFD, encoded EF BF BD, so this path can be displayed but
  // does not open the file. The check below shows that the name on disk keeps the original byte.
  EXPECT_EQ(reponse["path"],
            racine_.chemin().string() + "/h\xEF\xBF\xBDme/Downloads/lots-pisciculture-" + kN + ".pdf");
  EXPECT_TRUE(fs::exists(home / "Downloads" / ("lots-pisciculture-" + kN + ".pdf")));
}

}  // namespace
}  // namespace nivoka
