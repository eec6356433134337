#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "stockage/json_texte.h"

struct sqlite3;

namespace nivoka {

// The key/value storage behind the collections: one SQLite file, each storage key holding its exact
// JSON text. Texts are written through savepoints so that a refused write changes nothing, and
// commands group their writes in one transaction (see Transaction).
class Magasin {
 public:
  enum class Mode { LectureEcriture, LectureSeule };

  // Opens or creates the database file (its folder is created when missing).
  // Throws std::runtime_error with the engine's message when it cannot.
  explicit Magasin(const std::filesystem::path& fichier, Mode mode = Mode::LectureEcriture);
  ~Magasin();
  Magasin(const Magasin&) = delete;
  Magasin& operator=(const Magasin&) = delete;

  std::optional<std::string> lire(std::string_view cle) const;

  // False, with nothing changed, when the engine refuses the write (disk full, read-only file).
  bool ecrire(std::string_view cle, std::string_view texte);
  bool effacer(std::string_view cle);

  // Keeps a text that could not be read as its collection, with the time, before it is replaced: it is
  // never destroyed silently. Not a storage key and not part of backups.
  bool mettreDeCote(std::string_view cle, std::string_view texte, std::string_view horodatage);
  int nombreMisDeCote(std::string_view cle) const;

  // The parsed value of a key's current text, kept between commands so that a large collection is
  // not parsed again on every read. Dropped when the key is written and when a transaction rolls back.
  std::shared_ptr<const Json> valeurEnCache(std::string_view cle) const;
  void mettreEnCache(std::string_view cle, std::shared_ptr<const Json> valeur) const;

  // The engine's message of the last refused operation.
  const std::string& derniereErreur() const { return derniereErreur_; }

  sqlite3* connexion() const { return db_; }

 private:
  bool executer(const char* sql);
  bool ecrireSousPoint(const char* sql, std::string_view a, std::string_view b, std::string_view c);

  friend class Transaction;

  sqlite3* db_ = nullptr;
  std::string derniereErreur_;
  bool dansTransaction_ = false;
  mutable std::map<std::string, std::shared_ptr<const Json>, std::less<>> cache_;
  long long versionDonnees_ = -1;
};

// One command's writes land together or not at all. Rolls back on destruction unless validee().
class Transaction {
 public:
  explicit Transaction(Magasin& magasin);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // False when the commit was refused; everything is then rolled back.
  bool valider();

 private:
  Magasin& magasin_;
  bool active_ = false;
};

}  // namespace nivoka
