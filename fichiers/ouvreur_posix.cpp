#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <thread>

#include "echec_systeme.h"
#include "ouvreur.h"

extern char** environ;

namespace nivoka {

namespace {

// posix_spawn's two parameter objects, destroyed however the start ends.
class ParametresLancement {
 public:
  ParametresLancement() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributs_);
  }
  ~ParametresLancement() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributs_);
  }
  ParametresLancement(const ParametresLancement&) = delete;
  ParametresLancement& operator=(const ParametresLancement&) = delete;

  posix_spawn_file_actions_t* actions() { return &actions_; }
  posix_spawnattr_t* attributs() { return &attributs_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributs_;
};

void verifier(int code) {
  if (code != 0) throw echecErrno(code);
}

pid_t lancer(const std::string& programme, const std::filesystem::path& chemin) {
  if (programme.empty()) throw EchecSysteme("aucun programme d'ouverture n'est réglé");
  ParametresLancement parametres;
  // Nothing to read, and nothing written among the lines the host or the server print for their tests.
  verifier(posix_spawn_file_actions_addopen(parametres.actions(), 0, "/dev/null", O_RDONLY, 0));
  verifier(posix_spawn_file_actions_addopen(parametres.actions(), 1, "/dev/null", O_WRONLY, 0));
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  // The server's sockets are not close-on-exec: a viewer that outlives the server must not hold its port.
  verifier(posix_spawn_file_actions_addclosefrom_np(parametres.actions(), 3));
#endif
  // The server blocks its stop signals in every thread; the viewer must not inherit that, nor an
  // ignored SIGPIPE.
  sigset_t aucun;
  sigemptyset(&aucun);
  sigset_t parDefaut;
  sigemptyset(&parDefaut);
  for (int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGCHLD, SIGXFSZ}) sigaddset(&parDefaut, signal);
  verifier(posix_spawnattr_setsigmask(parametres.attributs(), &aucun));
  verifier(posix_spawnattr_setsigdefault(parametres.attributs(), &parDefaut));
  verifier(posix_spawnattr_setflags(parametres.attributs(), POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF));

  std::string nomProgramme = programme;
  std::string argument = chemin.string();
  char* const arguments[] = {nomProgramme.data(), argument.data(), nullptr};
  pid_t processus = 0;
  verifier(posix_spawnp(&processus, programme.c_str(), parametres.actions(), parametres.attributs(),
                        arguments, environ));
  return processus;
}

// How the process ended, as text; waits for it.
std::string attendre(pid_t processus) {
  int etat = 0;
  while (waitpid(processus, &etat, 0) < 0) {
    // With SIGCHLD ignored the system reaps the child itself and its status is lost.
    if (errno != EINTR) return "inconnu";
  }
  if (WIFEXITED(etat)) return std::to_string(WEXITSTATUS(etat));
  if (WIFSIGNALED(etat)) return "signal " + std::to_string(WTERMSIG(etat));
  return "inconnu";
}

}  // namespace

IssueOuverture ouvrirEtAttendre(const std::string& programme, const std::filesystem::path& chemin) {
  IssueOuverture issue;
  try {
    issue.statut = attendre(lancer(programme, chemin));
  } catch (const EchecSysteme& echec) {
    issue.echecDemarrage = echec.what();
  }
  return issue;
}

void ouvrirSansAttendre(const std::string& programme, const std::filesystem::path& chemin) {
  try {
    const pid_t processus = lancer(programme, chemin);
    try {
      std::thread([processus] { attendre(processus); }).detach();
    } catch (const std::system_error&) {
      // No thread to spare: the child stays a zombie until this process ends, which harms nothing else.
    }
  } catch (const EchecSysteme&) {
    // Not looked at: the file is written and its path answered all the same.
  }
}

}  // namespace nivoka
