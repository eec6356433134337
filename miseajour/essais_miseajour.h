#pragma once

// What the updater's tests share: processes run without a shell, minisign key pairs and signatures
// made by Debian's minisign, tar.gz archives written with libarchive, and a loopback HTTPS server
// whose self-signed certificate the openssl tool makes during the test.

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sodium.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

extern char** environ;

namespace nivoka::essais {

namespace fs = std::filesystem;

inline std::string lireFichier(const fs::path& chemin) {
  std::ifstream flux(chemin, std::ios::binary);
  std::ostringstream texte;
  texte << flux.rdbuf();
  return texte.str();
}

inline void ecrireFichier(const fs::path& chemin, const std::string& contenu) {
  std::ofstream(chemin, std::ios::binary | std::ios::trunc) << contenu;
}

inline std::span<const unsigned char> octetsDe(const std::string& texte) {
  return {reinterpret_cast<const unsigned char*>(texte.data()), texte.size()};
}

// Line `numero` (from 0) of a text of lines.
inline std::string ligne(const std::string& texte, int numero) {
  std::istringstream flux(texte);
  std::string lue;
  for (int i = 0; i <= numero; ++i) std::getline(flux, lue);
  return lue;
}

// The same text with line `numero` (from 0) replaced.
inline std::string remplacerLigne(const std::string& texte, int numero, const std::string& nouvelle) {
  std::istringstream flux(texte);
  std::string resultat;
  std::string lue;
  for (int i = 0; std::getline(flux, lue); ++i) resultat += (i == numero ? nouvelle : lue) + "\n";
  return resultat;
}

// Runs a program with these arguments, standard input on /dev/null; answers its exit status.
inline int executer(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int lance = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (lance != 0) throw std::runtime_error("impossible de lancer " + arguments[0]);
  int statut = 0;
  waitpid(pid, &statut, 0);
  return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
}

inline std::string base64(const std::string& octets) {
  std::string texte(sodium_base64_encoded_len(octets.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(texte.data(), texte.size(), reinterpret_cast<const unsigned char*>(octets.data()),
                    octets.size(), sodium_base64_VARIANT_ORIGINAL);
  texte.pop_back();  // the terminating NUL
  return texte;
}

// The same .minisig text with one bit of its signature over the file flipped.
inline std::string signatureFaussee(const std::string& texte) {
  const std::string ligneSignature = ligne(texte, 1);
  std::string octets(74, '\0');
  std::size_t longueur = 0;
  sodium_base642bin(reinterpret_cast<unsigned char*>(octets.data()), octets.size(), ligneSignature.data(),
                    ligneSignature.size(), nullptr, &longueur, nullptr, sodium_base64_VARIANT_ORIGINAL);
  octets[40] = static_cast<char>(octets[40] ^ 0x01);
  return remplacerLigne(texte, 1, base64(octets));
}

// A minisign key pair made in `dossier`, without a password.
struct PaireCles {
  fs::path publique;
  fs::path secrete;

  static PaireCles creer(const fs::path& dossier) {
    fs::create_directories(dossier);
    PaireCles paire{dossier / "cle.pub", dossier / "cle.key"};
    if (executer({NIVOKA_MINISIGN, "-G", "-W", "-p", paire.publique, "-s", paire.secrete}) != 0) {
      throw std::runtime_error("minisign -G a échoué");
    }
    return paire;
  }

  // What the build setting holds: the public-key file in Base64.
  std::string clePublique() const { return base64(lireFichier(publique)); }

  // The .minisig text of `fichier`: pre-hashed ("ED") unless `ancienne` asks for the legacy "Ed".
  std::string signer(const fs::path& fichier, bool ancienne = false,
                     const std::string& commentaire = "version publiée") const {
    const fs::path signature = fichier.string() + ".minisig";
    std::vector<std::string> arguments{NIVOKA_MINISIGN, "-S", "-s",      secrete, "-m",
                                       fichier,         "-x", signature, "-t",    commentaire};
    if (ancienne) arguments.push_back("-l");
    if (executer(arguments) != 0) throw std::runtime_error("minisign -S a échoué");
    return lireFichier(signature);
  }
};

// One entry of a test archive.
struct Entree {
  enum class Type { Fichier, Dossier, Lien, LienDur };
  std::string chemin;
  Type type = Type::Fichier;
  std::string contenu;  // a file's bytes, or a link's target
  int droits = 0644;
};

// A tar.gz in memory, written with libarchive exactly as given (unsafe names included).
inline std::string archiveTarGz(const std::vector<Entree>& entrees) {
  std::string octets(16 * 1024 * 1024, '\0');
  std::size_t utilise = 0;
  archive* a = archive_write_new();
  archive_write_add_filter_gzip(a);
  archive_write_set_format_pax_restricted(a);
  archive_write_open_memory(a, octets.data(), octets.size(), &utilise);
  for (const Entree& e : entrees) {
    archive_entry* entree = archive_entry_new();
    archive_entry_set_pathname(entree, e.chemin.c_str());
    archive_entry_set_perm(entree, static_cast<mode_t>(e.droits));
    switch (e.type) {
      case Entree::Type::Fichier:
        archive_entry_set_filetype(entree, AE_IFREG);
        archive_entry_set_size(entree, static_cast<la_int64_t>(e.contenu.size()));
        break;
      case Entree::Type::Dossier:
        archive_entry_set_filetype(entree, AE_IFDIR);
        break;
      case Entree::Type::Lien:
        archive_entry_set_filetype(entree, AE_IFLNK);
        archive_entry_set_symlink(entree, e.contenu.c_str());
        break;
      case Entree::Type::LienDur:
        archive_entry_set_filetype(entree, AE_IFREG);
        archive_entry_set_hardlink(entree, e.contenu.c_str());
        break;
    }
    archive_write_header(a, entree);
    if (e.type == Entree::Type::Fichier) archive_write_data(a, e.contenu.data(), e.contenu.size());
    archive_entry_free(entree);
  }
  archive_write_close(a);
  archive_write_free(a);
  octets.resize(utilise);
  return octets;
}

// A program that answers `--version` as the host does.
inline std::string programmeVersion(const std::string& version) {
  return "#!/bin/sh\n[ \"$1\" = --version ] && echo " + version + "\n";
}

// A TCP port of the loopback where nothing listens.
inline int portFerme() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse);
  socklen_t longueur = sizeof adresse;
  getsockname(s, reinterpret_cast<sockaddr*>(&adresse), &longueur);
  close(s);
  return ntohs(adresse.sin_port);
}

// A self-signed certificate for 127.0.0.1, which the tests trust as their only authority.
struct Certificat {
  fs::path certificat;
  fs::path cle;

  static Certificat creer(const fs::path& dossier) {
    Certificat c{dossier / "serveur.crt", dossier / "serveur.key"};
    if (executer({NIVOKA_OPENSSL, "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                  "-nodes", "-keyout", c.cle, "-out", c.certificat, "-days", "2", "-subj", "/CN=127.0.0.1",
                  "-addext", "subjectAltName=IP:127.0.0.1"}) != 0) {
      throw std::runtime_error("openssl req a échoué");
    }
    return c;
  }
};

// A loopback HTTPS server answering what each path is given: a status and a body.
class ServeurHttps {
 public:
  explicit ServeurHttps(const Certificat& certificat)
      : serveur_(certificat.certificat.c_str(), certificat.cle.c_str()) {
    serveur_.Get(".*", [this](const httplib::Request& requete, httplib::Response& reponse) {
      std::lock_guard verrou(verrou_);
      ++demandes_[requete.path];
      const auto route = routes_.find(requete.path);
      if (route == routes_.end()) {
        reponse.status = 404;
        return;
      }
      reponse.status = route->second.first;
      if (!route->second.second.empty())
        reponse.set_content(route->second.second, "application/octet-stream");
    });
    // Bound and listening from here: connections wait in the queue until the thread accepts them.
    port_ = serveur_.bind_to_any_port("127.0.0.1");
    fil_ = std::thread([this] { serveur_.listen_after_bind(); });
  }
  ~ServeurHttps() {
    serveur_.stop();
    fil_.join();
  }
  ServeurHttps(const ServeurHttps&) = delete;
  ServeurHttps& operator=(const ServeurHttps&) = delete;

  void servir(const std::string& chemin, int statut, std::string corps = {}) {
    std::lock_guard verrou(verrou_);
    routes_[chemin] = {statut, std::move(corps)};
  }
  int demandes(const std::string& chemin) {
    std::lock_guard verrou(verrou_);
    return demandes_[chemin];
  }
  std::string adresse(const std::string& chemin) const {
    return "https://127.0.0.1:" + std::to_string(port_) + chemin;
  }

 private:
  httplib::SSLServer serveur_;
  int port_ = 0;
  std::mutex verrou_;
  std::map<std::string, std::pair<int, std::string>> routes_;
  std::map<std::string, int> demandes_;
  std::thread fil_;
};

}  // namespace nivoka::essais
