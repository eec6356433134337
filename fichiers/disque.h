#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nivoka {

// A folder held open: files are created relative to it, so that a folder renamed or swapped for a link
// after it was checked cannot send them elsewhere.
class DossierOuvert {
 public:
  // An existing folder, reached through links (a downloads folder often is one); nothing when it is
  // missing, is not a folder or cannot be opened.
  static std::optional<DossierOuvert> existant(const std::filesystem::path& chemin);

  // `nom` under `parent`, created when missing and kept private to this user (0700). A folder that is a
  // symbolic link, is not a folder or belongs to another user is refused: another account could read
  // or replace what is written there. Throws EchecSysteme.
  static DossierOuvert prive(const std::filesystem::path& parent, const std::string& nom);

  DossierOuvert(DossierOuvert&& autre) noexcept;
  DossierOuvert& operator=(DossierOuvert&& autre) noexcept;
  DossierOuvert(const DossierOuvert&) = delete;
  DossierOuvert& operator=(const DossierOuvert&) = delete;
  ~DossierOuvert();

  const std::filesystem::path& chemin() const { return chemin_; }
  int descripteur() const { return descripteur_; }

 private:
  DossierOuvert(int descripteur, std::filesystem::path chemin);

  int descripteur_ = -1;
  std::filesystem::path chemin_;
};

// A file created new in an open folder, readable and writable by this user only (0600): an existing
// file of the same name is never replaced. Until it is written to the end and closed, it is removed
// when it goes.
class FichierNeuf {
 public:
  // Throws EchecSysteme when it cannot be created (one of that name already exists, among others). The
  // folder must stay open as long as the file.
  FichierNeuf(const DossierOuvert& dossier, std::string nom);
  FichierNeuf(const FichierNeuf&) = delete;
  FichierNeuf& operator=(const FichierNeuf&) = delete;
  ~FichierNeuf();

  // Writes every byte and closes the file before anything reads it. On a failure, closing included, the
  // file is removed and EchecSysteme thrown.
  void ecrireEtFermer(std::string_view octets);

  // The same in steps, for a file written a piece at a time and put in place under its final name:
  // each throws EchecSysteme after removing the file. `fermer` flushes the data to the disk first when
  // asked. `renommer` replaces a file of the final name in one step.
  void ecrire(std::string_view octets);
  void fermer(bool synchroniser);
  void renommer(const std::string& nomFinal);

 private:
  void abandonner() noexcept;

  int dossier_;
  std::string nom_;
  int descripteur_ = -1;
  bool termine_ = false;
};

// Appends to `nom` in the folder (created new, 0600, when `nouveau`; it must then not exist yet, and
// must exist otherwise), refusing to let it grow past `tailleMax` bytes. Throws EchecSysteme.
void ajouterAuFichier(const DossierOuvert& dossier, const std::string& nom, std::string_view octets,
                      bool nouveau, std::uintmax_t tailleMax);

// Whether `nom` in the folder is a file of its own (a link is not).
bool estFichier(const DossierOuvert& dossier, const std::string& nom);

// Removes `nom` from the folder; nothing when it is not there.
void effacer(const DossierOuvert& dossier, const std::string& nom) noexcept;

}  // namespace nivoka
