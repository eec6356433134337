/*
 * Exchanges folders, tests the rights on a folder and runs a program to learn its version, through
 * Linux system calls. versionAnnoncee starts the child with its output on a pipe, reads that pipe,
 * then lets attendre collect the exit status or kill the child. Descripteur and
 * ParametresLancement release what they hold on each early return.
 */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <thread>

#include "erreur.h"
#include "systeme.h"

extern char** environ;

namespace nivoka::miseajour::systeme {

namespace {

class Descripteur {
 public:
  explicit Descripteur(int fd = -1) : fd_(fd) {}
  ~Descripteur() { fermer(); }
  Descripteur(const Descripteur&) = delete;
  Descripteur& operator=(const Descripteur&) = delete;
  int get() const { return fd_; }
  void fermer() {
    if (fd_ >= 0) ::close(fd_);
    // Forgotten at once, since the destructor calls this again and the number may by then belong
    // to another open file.
    fd_ = -1;
  }

 private:
  int fd_;
};

class ParametresLancement {
 public:
  ParametresLancement() { posix_spawn_file_actions_init(&actions_); }
  ~ParametresLancement() { posix_spawn_file_actions_destroy(&actions_); }
  ParametresLancement(const ParametresLancement&) = delete;
  ParametresLancement& operator=(const ParametresLancement&) = delete;
  posix_spawn_file_actions_t* actions() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

constexpr auto kPas = std::chrono::milliseconds(50);

// Waits for the child within `delai`, then kills it: answers its status, or nothing when it had to
// be killed.
std::optional<int> attendre(pid_t pid, std::chrono::milliseconds delai) {
  // Counts down in steps of kPas: 100 ms gives three checks, with 100, 50 and 0 left, and a zero
  // delay still gives one.
  for (auto reste = delai; reste.count() >= 0; reste -= kPas) {
    int statut = 0;
    const pid_t fini = ::waitpid(pid, &statut, WNOHANG);
    if (fini == pid) return statut;
    if (fini < 0 && errno != EINTR) return std::nullopt;
    std::this_thread::sleep_for(kPas);
  }
  ::kill(pid, SIGKILL);
  int statut = 0;
  // A killed child stays a zombie until it is waited for; a signal may interrupt that wait, which
  // is then taken up again.
  while (::waitpid(pid, &statut, 0) < 0 && errno == EINTR) {
  }
  return std::nullopt;
}

}  // namespace

void echangerDossiers(const std::filesystem::path& a, const std::filesystem::path& b) {
  if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) != 0) {
    throw ErreurMiseAJour("les dossiers n'ont pas pu être échangés (" + raisonSysteme(errno) + ")");
  }
}

bool dossierModifiable(const std::filesystem::path& dossier) {
  // The effective ids, as for the rename itself; a read-only disk answers EROFS even to root.
  return ::faccessat(AT_FDCWD, dossier.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

std::optional<std::string> versionAnnoncee(const std::filesystem::path& programme,
                                           std::chrono::milliseconds delai) {
  std::array<int, 2> tube{};
  // The flag keeps both ends out of the started program; the copy that dup2 makes as descriptor 1
  // does not inherit it.
  if (::pipe2(tube.data(), O_CLOEXEC) != 0) return std::nullopt;
  Descripteur lecture(tube[0]);
  Descripteur ecriture(tube[1]);

  ParametresLancement parametres;
  if (posix_spawn_file_actions_addopen(parametres.actions(), 0, "/dev/null", O_RDONLY, 0) != 0 ||
      posix_spawn_file_actions_adddup2(parametres.actions(), ecriture.get(), 1) != 0 ||
      posix_spawn_file_actions_addopen(parametres.actions(), 2, "/dev/null", O_WRONLY, 0) != 0) {
    return std::nullopt;
  }
  const std::string chemin = programme.string();
  std::array<char*, 3> arguments{const_cast<char*>(chemin.c_str()), const_cast<char*>("--version"), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, chemin.c_str(), parametres.actions(), nullptr, arguments.data(), environ) != 0) {
    return std::nullopt;
  }
  // While this process holds a write end, read cannot report the end of the output and poll would
  // wait out its delay.
  ecriture.fermer();

  // A version is one short line: read at most this much, each wait bounded by the delay.
  std::string sortie;
  std::array<char, 256> tampon{};
  // The size is tested before a read of up to 256 bytes, so 255 bytes already held can grow to
  // 511.
  while (sortie.size() < tampon.size()) {
    pollfd attente{lecture.get(), POLLIN, 0};
    const int pret = ::poll(&attente, 1, static_cast<int>(delai.count()));
    if (pret < 0 && errno == EINTR) continue;
    if (pret <= 0) break;
    const ssize_t lu = ::read(lecture.get(), tampon.data(), tampon.size());
    if (lu < 0 && errno == EINTR) continue;
    if (lu <= 0) break;
    sortie.append(tampon.data(), static_cast<std::size_t>(lu));
  }
  const std::optional<int> statut = attendre(pid, delai);
  // WEXITSTATUS means something only after WIFEXITED; a program ended by a signal counts as
  // failed.
  if (!statut || !WIFEXITED(*statut) || WEXITSTATUS(*statut) != 0) return std::nullopt;
  return sortie;
}

}  // namespace nivoka::miseajour::systeme
