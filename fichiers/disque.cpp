/*
 * Holds folders open as descriptors and creates, appends to, renames and removes files relative to
 * them through POSIX calls. A DossierOuvert owns its descriptor; a FichierNeuf only borrows that
 * number, so the folder must outlive it. A new file goes through ecrire, fermer, then renommer, or
 * through ecrireEtFermer alone, and termine_ tells the destructor whether anything is left to
 * remove. Failures leave as EchecSysteme, except in existant, estFichier and effacer, which report
 * them by their result or not at all.
 */
#include "disque.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "echec_systeme.h"

namespace nivoka {

namespace {

constexpr mode_t kModeDossierPrive = 0700;
constexpr mode_t kModeFichier = 0600;

EchecSysteme refusDossier(const std::filesystem::path& chemin, std::string_view raison) {
  return EchecSysteme(chemin.string() + " " + std::string(raison));
}

}  // namespace

DossierOuvert::DossierOuvert(int descripteur, std::filesystem::path chemin)
    : descripteur_(descripteur), chemin_(std::move(chemin)) {}

// The source is left at -1, which the destructor skips, so the descriptor is closed once.
DossierOuvert::DossierOuvert(DossierOuvert&& autre) noexcept
    : descripteur_(std::exchange(autre.descripteur_, -1)), chemin_(std::move(autre.chemin_)) {}

DossierOuvert& DossierOuvert::operator=(DossierOuvert&& autre) noexcept {
  // Without this test, assigning an object to itself would close the descriptor it goes on
  // holding.
  if (this != &autre) {
    if (descripteur_ >= 0) close(descripteur_);
    descripteur_ = std::exchange(autre.descripteur_, -1);
    chemin_ = std::move(autre.chemin_);
  }
  return *this;
}

DossierOuvert::~DossierOuvert() {
  if (descripteur_ >= 0) close(descripteur_);
}

std::optional<DossierOuvert> DossierOuvert::existant(const std::filesystem::path& chemin) {
  const int descripteur = open(chemin.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descripteur < 0) return std::nullopt;
  return DossierOuvert(descripteur, chemin);
}

DossierOuvert DossierOuvert::prive(const std::filesystem::path& parent, const std::string& nom) {
  const std::filesystem::path chemin = parent / nom;
  // A name already taken is no failure yet: the checks below decide whether what bears it can be
  // used. mkdir makes one level only, so a missing parent throws.
  if (mkdir(chemin.c_str(), kModeDossierPrive) != 0 && errno != EEXIST) throw echecErrno(errno);
  struct stat etat {};
  if (lstat(chemin.c_str(), &etat) != 0) throw echecErrno(errno);
  if (S_ISLNK(etat.st_mode)) throw refusDossier(chemin, "est un lien symbolique");
  if (!S_ISDIR(etat.st_mode)) throw refusDossier(chemin, "n'est pas un dossier");
  // O_NOFOLLOW: a link put in its place since lstat is refused too.
  const int descripteur = open(chemin.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (descripteur < 0) {
    if (errno == ELOOP) throw refusDossier(chemin, "est un lien symbolique");
    throw echecErrno(errno);
  }
  // Owned from here on, the descriptor is closed by the throws below.
  DossierOuvert dossier(descripteur, chemin);
  // etat is filled again from the descriptor, so owner and mode are those of the folder held,
  // whatever the name now leads to. A mode of 0755 differs from 0700 and is changed; 02700 is too,
  // as the 07777 mask keeps the special bits.
  if (fstat(descripteur, &etat) != 0) throw echecErrno(errno);
  if (etat.st_uid != geteuid()) throw refusDossier(chemin, "appartient à un autre utilisateur");
  // A folder of ours left open to others by an older version or another umask is closed again.
  if ((etat.st_mode & 07777) != kModeDossierPrive && fchmod(descripteur, kModeDossierPrive) != 0) {
    throw echecErrno(errno);
  }
  return dossier;
}

FichierNeuf::FichierNeuf(const DossierOuvert& dossier, std::string nom)
    : dossier_(dossier.descripteur()), nom_(std::move(nom)) {
  descripteur_ =
      openat(dossier_, nom_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kModeFichier);
  // When a constructor throws, its destructor does not run: a file that already bore this name is
  // not unlinked.
  if (descripteur_ < 0) throw echecErrno(errno);
}

FichierNeuf::~FichierNeuf() {
  if (!termine_) abandonner();
}

// Leaves descripteur_ at -1 and termine_ true, so the destructor does not remove the name a second
// time.
void FichierNeuf::abandonner() noexcept {
  if (descripteur_ >= 0) close(descripteur_);
  descripteur_ = -1;
  unlinkat(dossier_, nom_.c_str(), 0);
  termine_ = true;
}

void FichierNeuf::ecrire(std::string_view octets) {
  // write may take only part of the bytes: if it takes 4 of 10, the view shrinks to the last 6 and
  // the loop goes on.
  while (!octets.empty()) {
    const ssize_t ecrits = write(descripteur_, octets.data(), octets.size());
    if (ecrits < 0 && errno == EINTR) continue;
    if (ecrits <= 0) {
      // Kept before abandonner, whose close and unlinkat can change errno. A write of 0 bytes sets
      // no errno, hence EIO.
      const int code = ecrits < 0 ? errno : EIO;
      abandonner();
      throw echecErrno(code);
    }
    octets.remove_prefix(static_cast<std::size_t>(ecrits));
  }
}

// termine_ stays false here: a file closed but never renamed is still removed by the destructor.
void FichierNeuf::fermer(bool synchroniser) {
  if (synchroniser && fsync(descripteur_) != 0) {
    const int code = errno;
    abandonner();
    throw echecErrno(code);
  }
  // close() is where some file systems report a write that did not reach the disk.
  const int descripteur = std::exchange(descripteur_, -1);
  if (close(descripteur) != 0) {
    const int code = errno;
    abandonner();
    throw echecErrno(code);
  }
}

void FichierNeuf::ecrireEtFermer(std::string_view octets) {
  ecrire(octets);
  fermer(false);
  termine_ = true;
}

// Call it after fermer: once termine_ is true the destructor does nothing, not even close the
// descriptor.
void FichierNeuf::renommer(const std::string& nomFinal) {
  if (renameat(dossier_, nom_.c_str(), dossier_, nomFinal.c_str()) != 0) {
    const int code = errno;
    abandonner();
    throw echecErrno(code);
  }
  termine_ = true;
  // The new name itself must survive a power cut: the folder's entry is flushed too.
  fsync(dossier_);
}

void ajouterAuFichier(const DossierOuvert& dossier, const std::string& nom, std::string_view octets,
                      bool nouveau, std::uintmax_t tailleMax) {
  // Without `nouveau`, O_CREAT is absent and a missing file makes openat fail.
  const int options = O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC | (nouveau ? O_CREAT | O_EXCL : 0);
  const int descripteur = openat(dossier.descripteur(), nom.c_str(), options, kModeFichier);
  if (descripteur < 0) throw echecErrno(errno);
  struct stat etat {};
  // Checked before the first byte is written. With a limit of 100 and 90 bytes present, 10 more
  // are accepted and 11 are refused.
  if (fstat(descripteur, &etat) != 0 ||
      static_cast<std::uintmax_t>(etat.st_size) + octets.size() > tailleMax) {
    close(descripteur);
    throw EchecSysteme("fichier trop volumineux");
  }
  while (!octets.empty()) {
    const ssize_t ecrits = write(descripteur, octets.data(), octets.size());
    if (ecrits < 0 && errno == EINTR) continue;
    if (ecrits <= 0) {
      const int code = ecrits < 0 ? errno : EIO;
      close(descripteur);
      throw echecErrno(code);
    }
    octets.remove_prefix(static_cast<std::size_t>(ecrits));
  }
  if (close(descripteur) != 0) throw echecErrno(errno);
}

bool estFichier(const DossierOuvert& dossier, const std::string& nom) {
  struct stat etat {};
  return fstatat(dossier.descripteur(), nom.c_str(), &etat, AT_SYMLINK_NOFOLLOW) == 0 &&
         S_ISREG(etat.st_mode);
}

void effacer(const DossierOuvert& dossier, const std::string& nom) noexcept {
  unlinkat(dossier.descripteur(), nom.c_str(), 0);
}

}  // namespace nivoka
