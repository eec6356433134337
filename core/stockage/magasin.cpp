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

std::string_view colonneTexte(sqlite3_stmt* requete, int colonne) {
  const auto* texte = reinterpret_cast<const char*>(sqlite3_column_text(requete, colonne));
  return texte ? std::string_view(texte, sqlite3_column_bytes(requete, colonne)) : std::string_view();
}

bool insererElement(sqlite3_stmt* requete, std::string_view cle, long long rang,
                    const Magasin::ElementListe& element) {
  sqlite3_reset(requete);
  lierTexte(requete, 1, cle);
  sqlite3_bind_int64(requete, 2, rang);
  lierTexte(requete, 3, element.texte);
  sqlite3_bind_double(requete, 4, element.numeroFin);
  sqlite3_bind_double(requete, 5, element.numeroChiffres);
  return sqlite3_step(requete) == SQLITE_DONE;
}

constexpr const char* kInsererElement =
    "INSERT INTO elements (cle, rang, texte, numero_fin, numero_chiffres) VALUES (?1, ?2, ?3, ?4, ?5)";

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS cles (cle TEXT PRIMARY KEY NOT NULL, valeur TEXT NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS textes_mis_de_cote (cle TEXT NOT NULL, valeur TEXT NOT NULL,"
    " mis_de_cote_le TEXT NOT NULL);"
    // Lists held element by element: `listes` names them (an empty list has no element row).
    "CREATE TABLE IF NOT EXISTS listes (cle TEXT PRIMARY KEY NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS elements (cle TEXT NOT NULL, rang INTEGER NOT NULL, texte TEXT NOT NULL,"
    " numero_fin REAL NOT NULL, numero_chiffres REAL NOT NULL, PRIMARY KEY (cle, rang)) WITHOUT ROWID;"
    // The code generators read the largest number of a list: one index step, not a scan.
    "CREATE INDEX IF NOT EXISTS elements_numero_fin ON elements (cle, numero_fin);"
    "CREATE INDEX IF NOT EXISTS elements_numero_chiffres ON elements (cle, numero_chiffres);";

// The lists holding a row that is not valid JSON, noted by the engine as the row is written by any
// connection (another version, a tool, a damaged copy), so that telling an unreadable list costs no read
// of its rows. A list written whole again loses its mark (Magasin::ecrire, ecrireListe, effacer).
constexpr const char* kLignesIllisibles =
    "CREATE TABLE listes_illisibles (cle TEXT PRIMARY KEY NOT NULL) WITHOUT ROWID;"
    "CREATE TRIGGER elements_illisibles_insert AFTER INSERT ON elements WHEN NOT json_valid(NEW.texte)"
    " BEGIN INSERT OR IGNORE INTO listes_illisibles (cle) VALUES (NEW.cle); END;"
    "CREATE TRIGGER elements_illisibles_update AFTER UPDATE OF texte ON elements"
    " WHEN NOT json_valid(NEW.texte)"
    " BEGIN INSERT OR IGNORE INTO listes_illisibles (cle) VALUES (NEW.cle); END;"
    // Rows written before the mark existed.
    "INSERT OR IGNORE INTO listes_illisibles (cle) SELECT DISTINCT cle FROM elements"
    " WHERE NOT json_valid(texte);";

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
    const bool pret = executer("PRAGMA journal_mode=WAL") && executer("PRAGMA synchronous=FULL") &&
                      executer(kSchema) && marquerLesLignesIllisibles();
    if (!pret) {
      std::string message = derniereErreur_;
      sqlite3_close(db_);
      db_ = nullptr;
      throw std::runtime_error(message + " (" + fichier.string() + ")");
    }
  }
}

Magasin::~Magasin() { sqlite3_close(db_); }

// Sets up the marks of unreadable rows once per database, marking the rows already stored.
bool Magasin::marquerLesLignesIllisibles() {
  auto existe = [this] {
    Requete requete = preparer(db_, "SELECT 1 FROM sqlite_master WHERE name = 'listes_illisibles'");
    return requete && sqlite3_step(requete.get()) == SQLITE_ROW;
  };
  if (existe()) return true;
  // Another process opening the same new database may set them up first.
  if (!executer("BEGIN IMMEDIATE")) return false;
  if ((existe() || executer(kLignesIllisibles)) && executer("COMMIT")) return true;
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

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
  if (sqlite3_step(requete.get()) == SQLITE_ROW) return std::string(colonneTexte(requete.get(), 0));
  if (!estListeEnLignes(cle)) return std::nullopt;
  Requete elements = preparer(db_, "SELECT texte FROM elements WHERE cle = ?1 ORDER BY rang");
  if (!elements) return std::nullopt;
  lierTexte(elements.get(), 1, cle);
  std::string texte = "[";
  while (sqlite3_step(elements.get()) == SQLITE_ROW) {
    if (texte.size() > 1) texte.push_back(',');
    texte.append(colonneTexte(elements.get(), 0));
  }
  texte.push_back(']');
  return texte;
}

bool Magasin::aUneLigneIllisible(std::string_view cle) const {
  // Only a marked list has its rows read: a row mended since by another tool no longer counts.
  Requete requete = preparer(db_,
                             "SELECT 1 FROM listes_illisibles WHERE cle = ?1 AND EXISTS"
                             " (SELECT 1 FROM elements WHERE cle = ?1 AND NOT json_valid(texte))");
  if (!requete) return false;
  lierTexte(requete.get(), 1, cle);
  return sqlite3_step(requete.get()) == SQLITE_ROW;
}

bool Magasin::estListeEnLignes(std::string_view cle) const {
  Requete requete = preparer(db_, "SELECT 1 FROM listes WHERE cle = ?1");
  if (!requete) return false;
  lierTexte(requete.get(), 1, cle);
  return sqlite3_step(requete.get()) == SQLITE_ROW;
}

Magasin::NumerosMax Magasin::numerosMax(std::string_view cle) const {
  // One max() per query, so that each is answered from its index.
  auto plusGrand = [&](const char* sql) {
    Requete requete = preparer(db_, sql);
    if (!requete) return 0.0;
    lierTexte(requete.get(), 1, cle);
    return sqlite3_step(requete.get()) == SQLITE_ROW ? sqlite3_column_double(requete.get(), 0) : 0.0;
  };
  return {plusGrand("SELECT max(numero_fin) FROM elements WHERE cle = ?1"),
          plusGrand("SELECT max(numero_chiffres) FROM elements WHERE cle = ?1")};
}

// A failed statement inside a transaction may leave it half-applied: the savepoint undoes exactly
// this write and keeps the command's earlier writes.
template <class Ecritures>
bool Magasin::sousPoint(Ecritures&& ecritures) {
  if (!dansTransaction_) {
    derniereErreur_ = "écriture hors d'une transaction";
    return false;
  }
  // A disk-full error may make the engine drop the whole transaction: the command's later writes
  // must not then land on their own.
  if (sqlite3_get_autocommit(db_)) {
    derniereErreur_ = "la transaction de la commande a été annulée";
    return false;
  }
  if (!executer("SAVEPOINT ecriture")) return false;
  const bool reussi = ecritures();
  if (!reussi) {
    derniereErreur_ = sqlite3_errmsg(db_);
    cache_.clear();
  }
  if (reussi && executer("RELEASE ecriture")) return true;
  const std::string erreur = derniereErreur_;
  if (sqlite3_get_autocommit(db_) == 0) {
    executer("ROLLBACK TO ecriture");
    executer("RELEASE ecriture");
  }
  derniereErreur_ = erreur;
  return false;
}

bool Magasin::ecrireSousPoint(const char* sql, std::string_view a, std::string_view b, std::string_view c) {
  return sousPoint([&] {
    Requete requete = preparer(db_, sql);
    if (!requete) return false;
    lierTexte(requete.get(), 1, a);
    if (sqlite3_bind_parameter_count(requete.get()) >= 2) lierTexte(requete.get(), 2, b);
    if (sqlite3_bind_parameter_count(requete.get()) >= 3) lierTexte(requete.get(), 3, c);
    return sqlite3_step(requete.get()) == SQLITE_DONE;
  });
}

std::shared_ptr<const Json> Magasin::valeurEnCache(std::string_view cle) const {
  auto it = cache_.find(cle);
  return it == cache_.end() ? nullptr : it->second;
}

std::shared_ptr<const Json> Magasin::mettreEnCache(std::string_view cle, Json valeur) const {
  auto partagee = std::make_shared<Json>(std::move(valeur));
  cache_.insert_or_assign(std::string(cle), partagee);
  return partagee;
}

void Magasin::mettreEnTeteEnCache(std::string_view cle, const Json& element) {
  auto it = cache_.find(cle);
  if (it == cache_.end()) return;
  // A reader still holding the list must keep seeing it unchanged.
  if (it->second.use_count() == 1 && it->second->is_array()) {
    it->second->insert(it->second->begin(), element);
  } else {
    cache_.erase(it);
  }
}

void Magasin::oublier(std::string_view cle) {
  if (auto it = cache_.find(cle); it != cache_.end()) cache_.erase(it);
}

bool Magasin::executerSurCle(std::initializer_list<const char*> requetes, std::string_view cle) {
  for (const char* sql : requetes) {
    Requete requete = preparer(db_, sql);
    if (!requete) return false;
    lierTexte(requete.get(), 1, cle);
    if (sqlite3_step(requete.get()) != SQLITE_DONE) return false;
  }
  return true;
}

bool Magasin::ecrire(std::string_view cle, std::string_view texte) {
  oublier(cle);
  return sousPoint([&] {
    if (!executerSurCle({"DELETE FROM elements WHERE cle = ?1", "DELETE FROM listes WHERE cle = ?1",
                         "DELETE FROM listes_illisibles WHERE cle = ?1"},
                        cle)) {
      return false;
    }
    Requete ecrire = preparer(db_,
                              "INSERT INTO cles (cle, valeur) VALUES (?1, ?2)"
                              " ON CONFLICT (cle) DO UPDATE SET valeur = excluded.valeur");
    if (!ecrire) return false;
    lierTexte(ecrire.get(), 1, cle);
    lierTexte(ecrire.get(), 2, texte);
    return sqlite3_step(ecrire.get()) == SQLITE_DONE;
  });
}

bool Magasin::effacer(std::string_view cle) {
  oublier(cle);
  return sousPoint([&] {
    return executerSurCle(
        {"DELETE FROM cles WHERE cle = ?1", "DELETE FROM listes WHERE cle = ?1",
         "DELETE FROM elements WHERE cle = ?1", "DELETE FROM listes_illisibles WHERE cle = ?1"},
        cle);
  });
}

bool Magasin::ecrireListe(std::string_view cle, const std::vector<ElementListe>& elements) {
  oublier(cle);
  return sousPoint([&] {
    if (!executerSurCle({"DELETE FROM cles WHERE cle = ?1", "DELETE FROM elements WHERE cle = ?1",
                         "DELETE FROM listes_illisibles WHERE cle = ?1",
                         "INSERT OR IGNORE INTO listes (cle) VALUES (?1)"},
                        cle)) {
      return false;
    }
    Requete inserer = preparer(db_, kInsererElement);
    if (!inserer) return false;
    long long rang = 0;
    for (const auto& element : elements) {
      if (!insererElement(inserer.get(), cle, rang++, element)) return false;
    }
    return true;
  });
}

bool Magasin::ajouterEnTeteDeListe(std::string_view cle, const ElementListe& element) {
  return sousPoint([&] {
    Requete premier = preparer(db_, "SELECT min(rang) FROM elements WHERE cle = ?1");
    Requete inserer = preparer(db_, kInsererElement);
    if (!premier || !inserer) return false;
    lierTexte(premier.get(), 1, cle);
    if (sqlite3_step(premier.get()) != SQLITE_ROW) return false;
    const long long rang =
        sqlite3_column_type(premier.get(), 0) == SQLITE_NULL ? 0 : sqlite3_column_int64(premier.get(), 0) - 1;
    return insererElement(inserer.get(), cle, rang, element);
  });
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
  commencee_ = sqlite3_exec(magasin_.connexion(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  active_ = commencee_;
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

PointDeReprise::PointDeReprise(Magasin& magasin) : magasin_(magasin) {
  actif_ = magasin_.executer("SAVEPOINT reprise");
}

PointDeReprise::~PointDeReprise() {
  if (!actif_) return;
  // Straight to the engine: keeping its message would allocate, and this may run while a
  // std::bad_alloc unwinds.
  if (sqlite3_get_autocommit(magasin_.db_) == 0) {
    sqlite3_exec(magasin_.db_, "ROLLBACK TO reprise", nullptr, nullptr, nullptr);
    sqlite3_exec(magasin_.db_, "RELEASE reprise", nullptr, nullptr, nullptr);
  }
  magasin_.cache_.clear();
}

bool PointDeReprise::valider() {
  if (!actif_) return false;
  if (!magasin_.executer("RELEASE reprise")) return false;
  actif_ = false;
  return true;
}

}  // namespace nivoka
