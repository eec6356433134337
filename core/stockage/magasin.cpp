#include "stockage/magasin.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace nivoka {

namespace {

struct FinaliserRequete {
  void operator()(sqlite3_stmt* requete) const { sqlite3_finalize(requete); }
};
using Requete = std::unique_ptr<sqlite3_stmt, FinaliserRequete>;

Requete preparer(sqlite3* db, const char* sql) {
  sqlite3_stmt* brut = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &brut, nullptr) != SQLITE_OK) return nullptr;
  return Requete(brut);
}

void lierTexte(sqlite3_stmt* requete, int index, std::string_view texte) {
  sqlite3_bind_text(requete, index, texte.data(), static_cast<int>(texte.size()), SQLITE_TRANSIENT);
}

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS cles (cle TEXT PRIMARY KEY NOT NULL, valeur TEXT NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS textes_mis_de_cote (cle TEXT NOT NULL, valeur TEXT NOT NULL,"
    " mis_de_cote_le TEXT NOT NULL);";

}  // namespace

Magasin::Magasin(const std::filesystem::path& fichier, Mode mode) {
  const bool lectureSeule = mode == Mode::LectureSeule;
  if (!lectureSeule) {
    std::error_code ec;
    std::filesystem::create_directories(fichier.parent_path(), ec);
  }
  const int drapeaux = lectureSeule ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  const int rc = sqlite3_open_v2(fichier.string().c_str(), &db_, drapeaux | SQLITE_OPEN_FULLMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error(message + " (" + fichier.string() + ")");
  }
  sqlite3_busy_timeout(db_, 5000);
  if (!lectureSeule) {
    const bool pret =
        executer("PRAGMA journal_mode=WAL") && executer("PRAGMA synchronous=FULL") && executer(kSchema);
    if (!pret) {
      std::string message = derniereErreur_;
      sqlite3_close(db_);
      db_ = nullptr;
      throw std::runtime_error(message + " (" + fichier.string() + ")");
    }
  }
}

Magasin::~Magasin() { sqlite3_close(db_); }

bool Magasin::executer(const char* sql) {
  char* erreur = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &erreur) == SQLITE_OK) return true;
  derniereErreur_ = erreur ? erreur : sqlite3_errmsg(db_);
  sqlite3_free(erreur);
  return false;
}

std::optional<std::string> Magasin::lire(std::string_view cle) const {
  Requete requete = preparer(db_, "SELECT valeur FROM cles WHERE cle = ?1");
  if (!requete) return std::nullopt;
  lierTexte(requete.get(), 1, cle);
  if (sqlite3_step(requete.get()) != SQLITE_ROW) return std::nullopt;
  const auto* texte = reinterpret_cast<const char*>(sqlite3_column_text(requete.get(), 0));
  return std::string(texte ? texte : "", sqlite3_column_bytes(requete.get(), 0));
}

// A failed statement inside a transaction may leave it half-applied: the savepoint undoes exactly
// this write and keeps the command's earlier writes.
bool Magasin::ecrireSousPoint(const char* sql, std::string_view a, std::string_view b, std::string_view c) {
  // A disk-full error may make the engine drop the whole transaction: the command's later writes
  // must not then land on their own.
  if (dansTransaction_ && sqlite3_get_autocommit(db_)) {
    derniereErreur_ = "la transaction de la commande a été annulée";
    return false;
  }
  if (!executer("SAVEPOINT ecriture")) return false;
  Requete requete = preparer(db_, sql);
  bool reussi = false;
  if (requete) {
    lierTexte(requete.get(), 1, a);
    if (sqlite3_bind_parameter_count(requete.get()) >= 2) lierTexte(requete.get(), 2, b);
    if (sqlite3_bind_parameter_count(requete.get()) >= 3) lierTexte(requete.get(), 3, c);
    reussi = sqlite3_step(requete.get()) == SQLITE_DONE;
  }
  if (!reussi) {
    derniereErreur_ = sqlite3_errmsg(db_);
    cache_.clear();
  }
  requete.reset();
  if (reussi && executer("RELEASE ecriture")) return true;
  const std::string erreur = derniereErreur_;
  if (sqlite3_get_autocommit(db_) == 0) {
    executer("ROLLBACK TO ecriture");
    executer("RELEASE ecriture");
  }
  derniereErreur_ = erreur;
  return false;
}

std::shared_ptr<const Json> Magasin::valeurEnCache(std::string_view cle) const {
  auto it = cache_.find(cle);
  return it == cache_.end() ? nullptr : it->second;
}

void Magasin::mettreEnCache(std::string_view cle, std::shared_ptr<const Json> valeur) const {
  cache_.insert_or_assign(std::string(cle), std::move(valeur));
}

bool Magasin::ecrire(std::string_view cle, std::string_view texte) {
  if (auto it = cache_.find(cle); it != cache_.end()) cache_.erase(it);
  return ecrireSousPoint(
      "INSERT INTO cles (cle, valeur) VALUES (?1, ?2)"
      " ON CONFLICT (cle) DO UPDATE SET valeur = excluded.valeur",
      cle, texte, {});
}

bool Magasin::effacer(std::string_view cle) {
  if (auto it = cache_.find(cle); it != cache_.end()) cache_.erase(it);
  return ecrireSousPoint("DELETE FROM cles WHERE cle = ?1", cle, {}, {});
}

bool Magasin::mettreDeCote(std::string_view cle, std::string_view texte, std::string_view horodatage) {
  return ecrireSousPoint("INSERT INTO textes_mis_de_cote (cle, valeur, mis_de_cote_le) VALUES (?1, ?2, ?3)",
                         cle, texte, horodatage);
}

int Magasin::nombreMisDeCote(std::string_view cle) const {
  Requete requete = preparer(db_, "SELECT count(*) FROM textes_mis_de_cote WHERE cle = ?1");
  if (!requete) return 0;
  lierTexte(requete.get(), 1, cle);
  return sqlite3_step(requete.get()) == SQLITE_ROW ? sqlite3_column_int(requete.get(), 0) : 0;
}

Transaction::Transaction(Magasin& magasin) : magasin_(magasin) {
  active_ = sqlite3_exec(magasin_.connexion(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  magasin_.dansTransaction_ = active_;
  // Another process may have committed since the last command (browser mode and the window on the
  // same data): its writes make the cached values stale.
  if (Requete requete = preparer(magasin_.connexion(), "PRAGMA data_version");
      requete && sqlite3_step(requete.get()) == SQLITE_ROW) {
    const long long version = sqlite3_column_int64(requete.get(), 0);
    if (version != magasin_.versionDonnees_) magasin_.cache_.clear();
    magasin_.versionDonnees_ = version;
  }
}

Transaction::~Transaction() {
  if (active_) {
    sqlite3_exec(magasin_.connexion(), "ROLLBACK", nullptr, nullptr, nullptr);
    magasin_.cache_.clear();
  }
  magasin_.dansTransaction_ = false;
}

bool Transaction::valider() {
  if (!active_) return false;
  if (sqlite3_get_autocommit(magasin_.connexion())) return false;  // dropped by the engine
  if (sqlite3_exec(magasin_.connexion(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
    active_ = false;
    magasin_.dansTransaction_ = false;
    return true;
  }
  return false;
}

}  // namespace nivoka
