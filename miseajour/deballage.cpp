/*
 * Unpacks a tar.gz from memory to disk through two libarchive handles, one reading and one
 * writing. Each entry goes through the same steps: count, path, kind or link target, permissions,
 * size, and only then the write. The path is rebuilt from its checked components under the target
 * folder, so the archive's own spelling never reaches the disk writer. The first failure throws
 * ErreurMiseAJour and ends the work, leaving the entries already written in place.
 */
#include "deballage.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "erreur.h"

namespace nivoka::miseajour {

namespace {

struct LibererLecture {
  void operator()(archive* a) const { archive_read_free(a); }
};
struct LibererEcriture {
  void operator()(archive* a) const { archive_write_free(a); }
};

[[noreturn]] void refuser(const std::string& raison) { throw ErreurMiseAJour("archive refusée : " + raison); }

// The components of a relative path inside the archive, "." and empty ones dropped; nothing when the
// path is absolute or climbs with "..".
std::vector<std::string_view> composantsSurs(std::string_view chemin) {
  // The views point into the caller's text, which must outlive them. An empty result means either
  // a forbidden path or one without a name, such as "./"; the caller has to tell them apart.
  std::vector<std::string_view> composants;
  if (chemin.starts_with('/')) return {};
  std::size_t debut = 0;
  // With "a/b" the turns start at 0 and 2, then 4 is past the size 3 and ends the loop. With "a/"
  // the last turn starts at 2, equal to the size, and gives an empty component, which is dropped.
  while (debut <= chemin.size()) {
    std::size_t fin = chemin.find('/', debut);
    if (fin == std::string_view::npos) fin = chemin.size();
    const std::string_view composant = chemin.substr(debut, fin - debut);
    if (composant == "..") return {};
    if (!composant.empty() && composant != ".") composants.push_back(composant);
    debut = fin + 1;
  }
  return composants;
}

std::string joindre(const std::vector<std::string_view>& composants) {
  std::string chemin;
  for (const std::string_view composant : composants) {
    if (!chemin.empty()) chemin += '/';
    chemin += composant;
  }
  return chemin;
}

// A symbolic link's target read from the folder holding the link: it may go up, but never above the
// archive's root.
bool lienResteDedans(const std::vector<std::string_view>& lien, std::string_view cible) {
  if (cible.empty() || cible.starts_with('/')) return false;
  // Counts the folders above the link, so `lien` must not be empty. For "lib/x" the depth is 1:
  // "../nivoka" goes to 0 and back to 1 and is accepted, while the second ".." of "../../x" finds
  // 0 and is refused.
  std::size_t profondeur = lien.size() - 1;
  std::size_t debut = 0;
  while (debut <= cible.size()) {
    std::size_t fin = cible.find('/', debut);
    if (fin == std::string_view::npos) fin = cible.size();
    const std::string_view composant = cible.substr(debut, fin - debut);
    if (composant == "..") {
      if (profondeur == 0) return false;
      --profondeur;
    } else if (!composant.empty() && composant != ".") {
      ++profondeur;
    }
    debut = fin + 1;
  }
  return true;
}

void verifierEcriture(archive* disque, int code, const std::string& chemin) {
  // libarchive's codes are negative and fall as the failure gets worse, so OK and warnings pass. A
  // number that is not positive is no system error, and the message then goes without a reason.
  if (code < ARCHIVE_WARN) {
    // libarchive's own text is English; its errno says the same in the user's words.
    const int numero = archive_errno(disque);
    refuser("« " + chemin + " » n'a pas pu être écrit" +
            (numero > 0 ? " (" + raisonSysteme(numero) + ")" : ""));
  }
}

}  // namespace

void deballer(std::span<const unsigned char> archive, const std::filesystem::path& dossier,
              const LimitesDeballage& limites) {
  // The `archive` parameter hides the libarchive type of that name, hence `struct archive`. The
  // deleters free both handles when a refusal throws.
  const std::unique_ptr<struct archive, LibererLecture> lecture(archive_read_new());
  const std::unique_ptr<struct archive, LibererEcriture> disque(archive_write_disk_new());
  if (!lecture || !disque) throw ErreurMiseAJour("l'archive n'a pas pu être ouverte");
  archive_read_support_filter_gzip(lecture.get());
  archive_read_support_format_tar(lecture.get());
  // No owner restored, no set-id bits; never through a link already written, never "..".
  archive_write_disk_set_options(
      disque.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                        ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_NO_OVERWRITE);
  if (archive_read_open_memory(lecture.get(), archive.data(), archive.size()) != ARCHIVE_OK) {
    refuser("ce n'est pas une archive tar.gz");
  }

  std::uint64_t total = 0;
  std::size_t nombre = 0;
  archive_entry* entree = nullptr;
  while (true) {
    const int lu = archive_read_next_header(lecture.get(), &entree);
    if (lu == ARCHIVE_EOF) break;
    if (lu < ARCHIVE_WARN) refuser("contenu illisible");
    // Counted before anything is done with the entry, the root "./" included: with a limit of 1
    // the second header is refused.
    if (++nombre > limites.entrees) refuser("trop de fichiers");

    const char* brut = archive_entry_pathname(entree);
    // A copy, because the entry's path is replaced further down while `composants` and the
    // messages still use this text.
    const std::string nom = brut ? brut : "";
    const std::vector<std::string_view> composants = composantsSurs(nom);
    if (composants.empty()) {
      // "./" alone is the root itself, already there.
      if (!nom.empty() && !nom.starts_with('/') && nom.find("..") == std::string::npos &&
          archive_entry_filetype(entree) == AE_IFDIR) {
        continue;
      }
      refuser("chemin interdit « " + nom + " »");
    }

    const mode_t type = archive_entry_filetype(entree);
    // Tested before the type, as a hard link may present itself as a regular file. Its target is a
    // path from the archive's root, so it is moved under `dossier` like the entry's own path. A
    // symbolic link's target is relative to its folder, so it is checked but kept as written.
    if (const char* lienDur = archive_entry_hardlink(entree)) {
      const std::vector<std::string_view> cible = composantsSurs(lienDur);
      if (cible.empty()) refuser("lien « " + nom + " » vers l'extérieur");
      archive_entry_set_hardlink(entree, (dossier / joindre(cible)).c_str());
    } else if (type == AE_IFLNK) {
      const char* cible = archive_entry_symlink(entree);
      if (!cible || !lienResteDedans(composants, cible)) refuser("lien « " + nom + " » vers l'extérieur");
    } else if (type != AE_IFREG && type != AE_IFDIR) {
      refuser("« " + nom + " » n'est ni un fichier ni un dossier");
    }

    // Keeps the nine read, write and execute bits: 04755 becomes 0755.
    archive_entry_set_perm(entree, archive_entry_perm(entree) & 0777);
    // The announced size is added before the entry is written, so an entry that passes the limit
    // leaves nothing of its own on disk. An unset or negative size counts as 0.
    total += static_cast<std::uint64_t>(archive_entry_size(entree) > 0 ? archive_entry_size(entree) : 0);
    if (total > limites.tailleTotale) refuser("contenu trop volumineux");
    const std::string chemin = (dossier / joindre(composants)).string();
    archive_entry_set_pathname(entree, chemin.c_str());
    verifierEcriture(disque.get(), archive_write_header(disque.get(), entree), nom);

    if (archive_entry_size(entree) > 0) {
      const void* bloc = nullptr;
      std::size_t taille = 0;
      la_int64_t position = 0;
      while (true) {
        // The end reported here is that of the entry's data, not of the archive. The block belongs
        // to the reader and is written before the next read replaces it, at the position given
        // with it.
        const int etat = archive_read_data_block(lecture.get(), &bloc, &taille, &position);
        if (etat == ARCHIVE_EOF) break;
        if (etat < ARCHIVE_WARN) refuser("contenu illisible");
        verifierEcriture(disque.get(),
                         static_cast<int>(archive_write_data_block(disque.get(), bloc, taille, position)),
                         nom);
      }
    }
    verifierEcriture(disque.get(), archive_write_finish_entry(disque.get()), nom);
  }
  // Closing applies the folder permissions and times that libarchive puts off until their content
  // is written. It is called here because the deleter would ignore a failure.
  verifierEcriture(disque.get(), archive_write_close(disque.get()), "l'archive");
}

}  // namespace nivoka::miseajour
