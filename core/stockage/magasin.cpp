#include "stockage/magasin.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <stdexcept>

#include "stockage/cles.h"
#include "stockage/codes.h"
#include "stockage/elements_liste.h"

namespace nivoka {

namespace {

// Finalizes on every way out of a method, including an early return in the middle of the rows.
struct FinaliserRequete {
  void operator()(sqlite3_stmt* requete) const { sqlite3_finalize(requete); }
};
using Requete = std::unique_ptr<sqlite3_stmt, FinaliserRequete>;

// Null when the statement does not compile; the reason stays in sqlite3_errmsg until the next call
// on the connection, where sousPoint picks it up.
Requete preparer(sqlite3* db, const char* sql) {
  sqlite3_stmt* brut = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &brut, nullptr) != SQLITE_OK) return nullptr;
  return Requete(brut);
}

void lierTexte(sqlite3_stmt* requete, int index, std::string_view texte) {
  // The engine takes its own copy, so the text may be a temporary of the caller.
  sqlite3_bind_text(requete, index, texte.data(), static_cast<int>(texte.size()), SQLITE_TRANSIENT);
}

// The view is valid until the next step or the end of the statement; what must outlive them is
// copied into a std::string.
std::string_view colonneTexte(sqlite3_stmt* requete, int colonne) {
  const auto* texte = reinterpret_cast<const char*>(sqlite3_column_text(requete, colonne));
  return texte ? std::string_view(texte, sqlite3_column_bytes(requete, colonne)) : std::string_view();
}

// The reset lets one prepared statement serve a whole batch. The five parameters are bound anew
// for each element, since a reset keeps the old ones. False among others when the rang is already
// taken, (cle, rang) being the primary key.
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

// How many rows a rebuild derives between two reports of its progress.
constexpr long long kLignesParAvancement = 4'096;

constexpr const char* kInsererElement =
    "INSERT INTO elements (cle, rang, texte, numero_fin, numero_chiffres) VALUES (?1, ?2, ?3, ?4, ?5)";

// Run at each opening for writing, hence IF NOT EXISTS throughout. The triggers test for an
// existing mark before inserting one: without that test, the second change of a marked key would
// break the primary key of `index_perime` and fail the write itself.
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
    "CREATE INDEX IF NOT EXISTS elements_numero_chiffres ON elements (cle, numero_chiffres);"
    // Derived tables: which one is built for what, and which keys changed since. The triggers see every
    // writer of the texts (this program, an older version, another tool); this store clears the mark of
    // a key once its derived table is in step again.
    "CREATE TABLE IF NOT EXISTS index_etat (cle TEXT PRIMARY KEY NOT NULL, signature TEXT NOT NULL,"
    " illisible INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS index_perime (cle TEXT PRIMARY KEY NOT NULL) WITHOUT ROWID;"
    // How many rows each derived table holds (all, and records with a text id): a page's true count
    // costs one read however long the list.
    "CREATE TABLE IF NOT EXISTS index_comptes (nom TEXT PRIMARY KEY NOT NULL, total INTEGER NOT NULL,"
    " avec_id INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TRIGGER IF NOT EXISTS perime_elements_ajout AFTER INSERT ON elements"
    " BEGIN INSERT INTO index_perime SELECT NEW.cle"
    " WHERE NOT EXISTS (SELECT 1 FROM index_perime WHERE cle = NEW.cle); END;"
    "CREATE TRIGGER IF NOT EXISTS perime_elements_modif AFTER UPDATE ON elements"
    " BEGIN INSERT INTO index_perime SELECT NEW.cle"
    " WHERE NOT EXISTS (SELECT 1 FROM index_perime WHERE cle = NEW.cle); END;"
    "CREATE TRIGGER IF NOT EXISTS perime_elements_retrait AFTER DELETE ON elements"
    " BEGIN INSERT INTO index_perime SELECT OLD.cle"
    " WHERE NOT EXISTS (SELECT 1 FROM index_perime WHERE cle = OLD.cle); END;"
    "CREATE TRIGGER IF NOT EXISTS perime_cles_ajout AFTER INSERT ON cles"
    " BEGIN INSERT INTO index_perime SELECT NEW.cle"
    " WHERE NOT EXISTS (SELECT 1 FROM index_perime WHERE cle = NEW.cle); END;"
    "CREATE TRIGGER IF NOT EXISTS perime_cles_modif AFTER UPDATE ON cles"
    " BEGIN INSERT INTO index_perime SELECT NEW.cle"
    " WHERE NOT EXISTS (SELECT 1 FROM index_perime WHERE cle = NEW.cle); END;"
    "CREATE TRIGGER IF NOT EXISTS perime_cles_retrait AFTER DELETE ON cles"
    " BEGIN INSERT INTO index_perime SELECT OLD.cle"
    " WHERE NOT EXISTS (SELECT 1 FROM index_perime WHERE cle = OLD.cle); END;";

// The indexes every derived table has: by record id, and its unreadable rows.
std::string sqlIndexDesLignes(const IndexListe& index) {
  const std::string table(index.table);
  return "CREATE INDEX " + table + "_id ON " + table + " (id);CREATE INDEX " + table + "_illisible ON " +
         table + " (lisible) WHERE lisible = 0;";
}

// The triggers that keep a derived table's counts in index_comptes as its rows come and go.
std::string sqlTriggersDesComptes(const std::string& table) {
  return "CREATE TRIGGER " + table + "_compte_ajout AFTER INSERT ON " + table +
         " BEGIN UPDATE index_comptes SET total = total + 1, avec_id = avec_id + (NEW.id IS NOT NULL)"
         " WHERE nom = '" +
         table + "'; END;CREATE TRIGGER " + table + "_compte_retrait AFTER DELETE ON " + table +
         " BEGIN UPDATE index_comptes SET total = total - 1, avec_id = avec_id - (OLD.id IS NOT NULL)"
         " WHERE nom = '" +
         table + "'; END;";
}

// The definition's SQL indexes, numbered in their order: `index_lots_1`…
std::string sqlIndexDe(const IndexListe& index) {
  const std::string table(index.table);
  std::string sql;
  int n = 0;
  for (std::string_view colonnes : index.index)
    sql += "CREATE INDEX " + table + "_" + std::to_string(++n) + " ON " + table + " (" +
           std::string(colonnes) + ");";
  return sql;
}

std::string colonnesDerivees(const IndexListe& index) {
  std::string colonnes;
  for (const ColonneDerivee& colonne : index.colonnes) {
    colonnes += ", " + std::string(colonne.nom);
    if (colonne.sorte == ColonneDerivee::Sorte::Texte) colonnes += " TEXT";
    if (colonne.sorte == ColonneDerivee::Sorte::Nombre || colonne.sorte == ColonneDerivee::Sorte::Mesure)
      colonnes += " REAL";
  }
  return colonnes;
}

// The empty alternative of the variant becomes NULL, which keeps "no value" apart from 0 and "".
void lierValeur(sqlite3_stmt* requete, int index, const ValeurDerivee& valeur) {
  if (const auto* nombre = std::get_if<double>(&valeur)) {
    sqlite3_bind_double(requete, index, *nombre);
  } else if (const auto* texte = std::get_if<std::string>(&valeur)) {
    lierTexte(requete, index, *texte);
  } else {
    sqlite3_bind_null(requete, index);
  }
}

// Writes one row of a derived table. Parameters 1 to 5 are the fixed columns and the list's own
// start at 6, the numbering ouvrirIndex puts in the INSERT. `avecTexte` is for lists held as one
// whole text, which have no row in `elements` to read the element from.
bool insererLigneDerivee(sqlite3_stmt* requete, long long rang, const Magasin::ElementListe& element,
                         size_t nombreColonnes, bool avecTexte = false) {
  sqlite3_reset(requete);
  sqlite3_bind_int64(requete, 1, rang);
  if (element.id) {
    lierTexte(requete, 2, *element.id);
  } else {
    sqlite3_bind_null(requete, 2);
  }
  sqlite3_bind_int(requete, 3, element.objet ? 1 : 0);
  sqlite3_bind_int(requete, 4, element.lisible ? 1 : 0);
  if (avecTexte) {
    lierTexte(requete, 5, element.texte);
  } else {
    sqlite3_bind_null(requete, 5);
  }
  // Runs over the table's columns, not over the values: an unreadable element has no derived
  // value, and a column left unbound would keep the value of the row before.
  for (size_t i = 0; i < nombreColonnes; ++i) {
    lierValeur(requete, static_cast<int>(i) + 6,
               i < element.derivees.size() ? element.derivees[i] : ValeurDerivee());
  }
  return sqlite3_step(requete) == SQLITE_DONE;
}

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

Magasin::Magasin(const std::filesystem::path& fichier, Mode mode, std::span<const IndexListe* const> index) {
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
    // A few tens of megabytes of pages kept between commands: a screen's reads then rarely reach the disk.
    // The engine's undo records of each statement inside a write (a savepoint) go to files: kept in memory
    // they are walked from their start at every statement, and rewriting a list of 100 000 records took
    // minutes instead of a second.
    const bool pret = executer("PRAGMA journal_mode=WAL") && executer("PRAGMA synchronous=FULL") &&
                      executer("PRAGMA cache_size=-32000") && executer("PRAGMA temp_store=FILE") &&
                      executer(kSchema) && marquerLesLignesIllisibles();
    if (!pret) {
      std::string message = derniereErreur_;
      sqlite3_close(db_);
      db_ = nullptr;
      throw std::runtime_error(message + " (" + fichier.string() + ")");
    }
    ouvrirIndex(index);
  }
}

Magasin::~Magasin() { sqlite3_close(db_); }

// Sets up the marks of unreadable rows once per database, marking the rows already stored.
bool Magasin::marquerLesLignesIllisibles() {
  // Looked up by name in the database's own catalogue, as the script has no IF NOT EXISTS and
  // would fail on a second run.
  auto existe = [this] {
    Requete requete = preparer(db_, "SELECT 1 FROM sqlite_master WHERE name = 'listes_illisibles'");
    return requete && sqlite3_step(requete.get()) == SQLITE_ROW;
  };
  // The usual opening ends here, without taking the write lock.
  if (existe()) return true;
  // Another process opening the same new database may set them up first.
  if (!executer("BEGIN IMMEDIATE")) return false;
  // Looked up again under the lock: a process that got there first has left nothing to do, and the
  // transaction then commits empty.
  if ((existe() || executer(kLignesIllisibles)) && executer("COMMIT")) return true;
  // Sent straight to the engine, not through `executer`, so that derniereErreur_ keeps the cause
  // of the failure.
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

// Runs one or more statements without parameters. On failure the message is kept in
// derniereErreur_, which a later success does not clear.
bool Magasin::executer(const char* sql) {
  char* erreur = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &erreur) == SQLITE_OK) return true;
  derniereErreur_ = erreur ? erreur : sqlite3_errmsg(db_);
  sqlite3_free(erreur);
  return false;
}

// The whole text wins when there is one; otherwise the rows are joined in the order of their rang.
// An empty list answers "[]" because `listes` names it, while an unknown key answers nullopt.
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
    // More than the opening bracket means that an element is already there: the first gets no
    // comma, each later one does.
    if (texte.size() > 1) texte.push_back(',');
    texte.append(colonneTexte(elements.get(), 0));
  }
  texte.push_back(']');
  return texte;
}

void Magasin::annulationsEnMemoire(bool enMemoire) {
  executer(enMemoire ? "PRAGMA temp_store=MEMORY" : "PRAGMA temp_store=FILE");
}

void Magasin::journauxSurDisque(bool surDisque) {
  // Refused while another connection holds the store: the write-ahead log then simply stays.
  executer(surDisque ? "PRAGMA journal_mode=DELETE" : "PRAGMA journal_mode=WAL");
}

std::vector<std::string> Magasin::cles() const {
  std::vector<std::string> cles;
  // UNION drops duplicates, so a key is given once.
  Requete requete = preparer(db_, "SELECT cle FROM cles UNION SELECT cle FROM listes");
  if (!requete) return cles;
  while (sqlite3_step(requete.get()) == SQLITE_ROW) cles.emplace_back(colonneTexte(requete.get(), 0));
  return cles;
}

// Gives the same text as `lire` without building it: "[", the elements with "," between them, "]".
// Each piece is a view that ends with the call to `recevoir`. When a read fails midway the pieces
// already given are not taken back, so the result has to be checked before the text is used.
bool Magasin::parcourirTexte(std::string_view cle,
                             const std::function<void(std::string_view morceau)>& recevoir) const {
  Requete requete = preparer(db_, "SELECT valeur FROM cles WHERE cle = ?1");
  if (!requete) return false;
  lierTexte(requete.get(), 1, cle);
  if (sqlite3_step(requete.get()) == SQLITE_ROW) {
    recevoir(colonneTexte(requete.get(), 0));
    return true;
  }
  if (!estListeEnLignes(cle)) return false;
  Requete elements = preparer(db_, "SELECT texte FROM elements WHERE cle = ?1 ORDER BY rang");
  if (!elements) return false;
  lierTexte(elements.get(), 1, cle);
  recevoir("[");
  bool premier = true;
  int etat = SQLITE_ROW;
  while ((etat = sqlite3_step(elements.get())) == SQLITE_ROW) {
    if (!premier) recevoir(",");
    premier = false;
    recevoir(colonneTexte(elements.get(), 0));
  }
  recevoir("]");
  return etat == SQLITE_DONE;
}

// Nullopt for a key that is unknown or held as one whole text, 0 for an empty list held as rows.
std::optional<long long> Magasin::nombreDeLignes(std::string_view cle) const {
  if (!estListeEnLignes(cle)) return std::nullopt;
  Requete requete = preparer(db_, "SELECT count(*) FROM elements WHERE cle = ?1");
  if (!requete) return std::nullopt;
  lierTexte(requete.get(), 1, cle);
  if (sqlite3_step(requete.get()) != SQLITE_ROW) return std::nullopt;
  return sqlite3_column_int64(requete.get(), 0);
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

// Asks `listes`, not `elements`, as an empty list has no row there to find.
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
    // max() over no row still answers one row, holding NULL, which reads as 0: an empty list gives
    // 0 for both numbers.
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
    toutOublier();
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

// Runs one statement with up to three texts. `b` and `c` are bound only if the SQL has a ?2 and a
// ?3, so a caller with a single parameter may pass them empty.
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

// The caller shares ownership: the value it holds stays alive and unchanged after the cache
// forgets the key.
std::shared_ptr<const Json> Magasin::valeurEnCache(std::string_view cle) const {
  auto it = cache_.find(cle);
  return it == cache_.end() ? nullptr : it->second;
}

std::shared_ptr<const Json> Magasin::mettreEnCache(std::string_view cle, Json valeur) const {
  auto partagee = std::make_shared<Json>(std::move(valeur));
  // Replaces the pointer, not the value behind it, so a reader of the earlier value keeps that
  // one.
  cache_.insert_or_assign(std::string(cle), partagee);
  return partagee;
}

// Brings the cached list up to date after ajouterEnTeteDeListe, which leaves the cache alone, so
// that a long list need not be parsed again for one added record.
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
  noterEcriture(cle);
}

void Magasin::noterEcriture(std::string_view cle) {
  auto it = ecritures_.find(cle);
  if (it == ecritures_.end()) it = ecritures_.emplace(std::string(cle), 0).first;
  ++it->second;
}

void Magasin::toutOublier() const {
  cache_.clear();
  calculs_.clear();
  ++epoque_;
}

std::shared_ptr<const void> Magasin::calculEnCache(std::string_view nom) const {
  auto it = calculs_.find(nom);
  if (it == calculs_.end()) return nullptr;
  const Calcul& calcul = it->second;
  bool courant = calcul.epoque == epoque_;
  for (const auto& [cle, nombre] : calcul.ecritures) {
    if (!courant) break;
    auto ecrite = ecritures_.find(cle);
    courant = (ecrite == ecritures_.end() ? 0 : ecrite->second) == nombre;
  }
  if (courant) return calcul.valeur;
  calculs_.erase(it);
  return nullptr;
}

void Magasin::mettreCalculEnCache(std::string_view nom, std::span<const std::string_view> cles,
                                  std::shared_ptr<const void> valeur) const {
  Calcul calcul{epoque_, {}, std::move(valeur)};
  for (std::string_view cle : cles) {
    auto ecrite = ecritures_.find(cle);
    calcul.ecritures.emplace_back(std::string(cle), ecrite == ecritures_.end() ? 0 : ecrite->second);
  }
  calculs_.insert_or_assign(std::string(nom), std::move(calcul));
}

// Runs statements whose one parameter is the key, in the order given, and stops at the first
// failure. What the earlier ones did is undone by the savepoint or transaction of the caller.
bool Magasin::executerSurCle(std::initializer_list<const char*> requetes, std::string_view cle) {
  for (const char* sql : requetes) {
    Requete requete = preparer(db_, sql);
    if (!requete) return false;
    lierTexte(requete.get(), 1, cle);
    if (sqlite3_step(requete.get()) != SQLITE_DONE) return false;
  }
  return true;
}

// Stores one whole text for the key, exactly as given and without requiring valid JSON. Without an
// opened index the change mark set by the triggers stays, so that a store that knows the
// definition finds it later.
bool Magasin::ecrire(std::string_view cle, std::string_view texte) {
  oublier(cle);
  return sousPoint([&] {
    // The rows and the entry in `listes` go first: a key is held in one form at a time, and old
    // rows would otherwise outlive the text that replaces them.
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
    if (sqlite3_step(ecrire.get()) != SQLITE_DONE) return false;
    return !indexOuvert(cle) || deriverTexteEntier(cle, texte);
  });
}

// A list held as one whole text (written so by a restore, a test or an older version) keeps its exact
// bytes; its derived rows then carry each element's text, so that screens read it like any other list
// without the text being rewritten.
// The list is read one element at a time: a restored list of millions of records is derived in the
// memory of one.
bool Magasin::deriverTexteEntier(std::string_view cle, std::string_view texte) {
  // Before the insertions, because the new ranks start again at 0 and would collide with the rows
  // already there.
  if (!effacerDerivees(cle)) return false;
  const IndexOuvert& index = *indexOuvert(cle);
  Requete derivee = preparer(db_, index.insertion.c_str());
  if (!derivee) return false;
  long long rang = 0;
  // Separates the two reasons for an early stop: `ecrite` turns false when the engine refuses a
  // row, which fails the write, and stays true when an element cannot be read, which is a state to
  // record.
  bool ecrite = true;
  const bool liste = parcourirElementsDeListe(texte, [&](std::string_view texteElement) {
    const auto element = lireJson(texteElement);
    if (!element) return false;
    ElementListe ligne = elementDe(cle, *element);
    // The row carries the compact rewriting made by elementDe; the text in `cles` keeps its own
    // spaces.
    ecrite = insererLigneDerivee(derivee.get(), rang++, ligne, index.definition->colonnes.size(), true);
    return ecrite;
  });
  if (!ecrite) return false;
  // An empty text is not noted as unreadable. The key is marked in step in both cases, as a
  // rebuild from the same text would give the same result.
  if (!liste) {
    // Rows derived before the unreadable part are taken back: the text as a whole is unreadable.
    return effacerDerivees(cle) && noterIllisible(cle, !texte.empty()) && marquerAJour(cle);
  }
  return marquerAJour(cle);
}

// Removes the key in both of its forms. Clearing the mark comes last because the deletions set it
// through their triggers. An unknown key succeeds with nothing to delete.
bool Magasin::effacer(std::string_view cle) {
  oublier(cle);
  return sousPoint([&] {
    return executerSurCle(
               {"DELETE FROM cles WHERE cle = ?1", "DELETE FROM listes WHERE cle = ?1",
                "DELETE FROM elements WHERE cle = ?1", "DELETE FROM listes_illisibles WHERE cle = ?1"},
               cle) &&
           effacerDerivees(cle) && marquerAJour(cle);
  });
}

bool Magasin::ecrireListe(std::string_view cle, const std::vector<ElementListe>& elements) {
  oublier(cle);
  return sousPoint([&] {
    if (const auto ecrite = ecrireDifferences(cle, elements)) return *ecrite;
    if (!executerSurCle({"DELETE FROM cles WHERE cle = ?1", "DELETE FROM elements WHERE cle = ?1",
                         "DELETE FROM listes_illisibles WHERE cle = ?1",
                         "INSERT OR IGNORE INTO listes (cle) VALUES (?1)"},
                        cle)) {
      return false;
    }
    if (!effacerDerivees(cle) || !insererElements(cle, 0, elements)) return false;
    // Written whole with its derived rows: the table is in step whatever it was before.
    return marquerAJour(cle);
  });
}

// A list rewritten after one record was added, edited or removed differs from its rows by that record:
// only the rows between the common head and the common tail are replaced, so the write costs what
// changed, not the whole list. Only for a list kept row by row, readable, whose derived table is in
// step; nullopt, having written nothing, when the whole list is to be written (nothing in common, or no
// free rank between the kept rows for the new ones).
std::optional<bool> Magasin::ecrireDifferences(std::string_view cle,
                                               const std::vector<ElementListe>& elements) {
  if (!estListeEnLignes(cle) || estPerime(cle) || aUneLigneIllisible(cle)) return std::nullopt;
  // Walks the rows from one end while their texts are those of `elements` from the same end, at most
  // `plafond` of them and, from the end, never back into the kept head: how many, and the last one's rank.
  long long rangTete = 0, rangQueue = 0;
  size_t tete = 0;
  auto communs = [&](bool depuisLaFin, size_t plafond, long long& dernierRang) -> std::optional<size_t> {
    Requete requete =
        preparer(db_, depuisLaFin ? "SELECT rang, texte FROM elements WHERE cle = ?1 ORDER BY rang DESC"
                                  : "SELECT rang, texte FROM elements WHERE cle = ?1 ORDER BY rang");
    if (!requete) return std::nullopt;
    lierTexte(requete.get(), 1, cle);
    size_t nombre = 0;
    while (nombre < plafond && sqlite3_step(requete.get()) == SQLITE_ROW) {
      const long long rang = sqlite3_column_int64(requete.get(), 0);
      if (depuisLaFin && tete > 0 && rang <= rangTete) break;
      const ElementListe& element = elements[depuisLaFin ? elements.size() - 1 - nombre : nombre];
      if (colonneTexte(requete.get(), 1) != element.texte) break;
      dernierRang = rang;
      ++nombre;
    }
    return nombre;
  };
  const auto enTete = communs(false, elements.size(), rangTete);
  if (!enTete) return std::nullopt;
  tete = *enTete;
  const auto queue = communs(true, elements.size() - tete, rangQueue);
  if (!queue || (tete == 0 && *queue == 0)) return std::nullopt;
  // The rows strictly between the kept head and the kept tail go; the new ones take ranks there.
  const long long apres = tete > 0 ? rangTete : std::numeric_limits<long long>::min();
  const long long avant = *queue > 0 ? rangQueue : std::numeric_limits<long long>::max();
  const long long nouveaux = static_cast<long long>(elements.size() - tete - *queue);
  long long premier = 0;
  if (tete == 0) {
    premier = avant - nouveaux;
  } else if (*queue == 0 || avant - apres - 1 >= nouveaux) {
    premier = apres + 1;
  } else {
    return std::nullopt;
  }
  auto retirer = [&](const std::string& table, bool avecCle) {
    Requete requete = preparer(db_, ("DELETE FROM " + table + " WHERE " + (avecCle ? "cle = ?3 AND " : "") +
                                     "rang > ?1 AND rang < ?2")
                                        .c_str());
    if (!requete) return false;
    sqlite3_bind_int64(requete.get(), 1, apres);
    sqlite3_bind_int64(requete.get(), 2, avant);
    if (avecCle) lierTexte(requete.get(), 3, cle);
    return sqlite3_step(requete.get()) == SQLITE_DONE;
  };
  if (!retirer("elements", true)) return false;
  if (const IndexOuvert* index = indexOuvert(cle);
      index && !retirer(std::string(index->definition->table), false))
    return false;
  const std::vector<ElementListe> milieu(elements.begin() + static_cast<std::ptrdiff_t>(tete),
                                         elements.end() - static_cast<std::ptrdiff_t>(*queue));
  // The triggers that notice texts changed outside this store's writes marked the key: it is in step.
  return insererElements(cle, premier, milieu) && marquerAJour(cle);
}

namespace {

// The rank just before the first element (delta -1) or just after the last (+1); 0 for an empty list.
std::optional<long long> rangVoisin(sqlite3* db, std::string_view cle, int delta) {
  // Existing rows are not renumbered: a list at ranks 0, 1, 2 takes -1 at its head, then -2, and 3
  // at its tail. Ranks may thus be negative or have gaps, and only their order counts.
  Requete requete = preparer(db, delta < 0 ? "SELECT min(rang) FROM elements WHERE cle = ?1"
                                           : "SELECT max(rang) FROM elements WHERE cle = ?1");
  if (!requete) return std::nullopt;
  lierTexte(requete.get(), 1, cle);
  if (sqlite3_step(requete.get()) != SQLITE_ROW) return std::nullopt;
  // min() and max() over no row answer one row holding NULL.
  if (sqlite3_column_type(requete.get(), 0) == SQLITE_NULL) return 0;
  return sqlite3_column_int64(requete.get(), 0) + delta;
}

}  // namespace

bool Magasin::ajouterEnTeteDeListe(std::string_view cle, const ElementListe& element) {
  noterEcriture(cle);
  return sousPoint([&] {
    const bool etaitAJour = !estPerime(cle);
    auto rang = rangVoisin(db_, cle, -1);
    if (!rang || !insererElements(cle, *rang, {element})) return false;
    return !etaitAJour || marquerAJour(cle);
  });
}

// Ranks follow the last one: after 0, 1, 2, two elements take 3 and 4. Like the addition at the
// head, it needs a key already held as rows.
bool Magasin::ajouterEnQueueDeListe(std::string_view cle, const std::vector<ElementListe>& elements) {
  oublier(cle);
  return sousPoint([&] {
    const bool etaitAJour = !estPerime(cle);
    auto rang = rangVoisin(db_, cle, +1);
    if (!rang || !insererElements(cle, *rang, elements)) return false;
    return !etaitAJour || marquerAJour(cle);
  });
}

// Deletes the element and inserts the new one at the same rang, so the order of the list does not
// change. The derived row goes the same way, which keeps its counts right: their triggers follow
// insertions and deletions, not updates.
bool Magasin::remplacerElement(std::string_view cle, long long rang, const ElementListe& element) {
  oublier(cle);
  return sousPoint([&] {
    const bool etaitAJour = !estPerime(cle);
    Requete retirer = preparer(db_, "DELETE FROM elements WHERE cle = ?1 AND rang = ?2");
    if (!retirer) return false;
    lierTexte(retirer.get(), 1, cle);
    sqlite3_bind_int64(retirer.get(), 2, rang);
    // sqlite3_changes leaves out the rows written by triggers, so 1 means that exactly this
    // element was there. An unknown rang, or a key held as one whole text, fails here.
    if (sqlite3_step(retirer.get()) != SQLITE_DONE || sqlite3_changes(db_) != 1) return false;
    // The derived row goes before insererElements writes its successor, since `rang` is the
    // primary key of that table.
    if (const IndexOuvert* index = indexOuvert(cle)) {
      Requete derivee = preparer(
          db_, ("DELETE FROM " + std::string(index->definition->table) + " WHERE rang = ?1").c_str());
      if (!derivee) return false;
      sqlite3_bind_int64(derivee.get(), 1, rang);
      if (sqlite3_step(derivee.get()) != SQLITE_DONE) return false;
    }
    if (!insererElements(cle, rang, {element})) return false;
    return !etaitAJour || marquerAJour(cle);
  });
}

// The other elements keep their ranks: removing 1 from 0, 1, 2 leaves 0 and 2, and the next
// addition at the tail still takes 3. An unknown rang fails without changing anything.
bool Magasin::supprimerElement(std::string_view cle, long long rang) {
  oublier(cle);
  return sousPoint([&] {
    const bool etaitAJour = !estPerime(cle);
    Requete retirer = preparer(db_, "DELETE FROM elements WHERE cle = ?1 AND rang = ?2");
    if (!retirer) return false;
    lierTexte(retirer.get(), 1, cle);
    sqlite3_bind_int64(retirer.get(), 2, rang);
    if (sqlite3_step(retirer.get()) != SQLITE_DONE || sqlite3_changes(db_) != 1) return false;
    // Without this, the screens would still count and list a record whose text is gone.
    if (const IndexOuvert* index = indexOuvert(cle)) {
      Requete derivee = preparer(
          db_, ("DELETE FROM " + std::string(index->definition->table) + " WHERE rang = ?1").c_str());
      if (!derivee) return false;
      sqlite3_bind_int64(derivee.get(), 1, rang);
      if (sqlite3_step(derivee.get()) != SQLITE_DONE) return false;
    }
    return !etaitAJour || marquerAJour(cle);
  });
}

// Finds the record through the derived table's index on `id`, so the key needs an opened index and
// a table in step. When two records share an id, the one nearest the head of the list is answered.
// The coalesce covers both forms: the text from the derived row, or from `elements`.
std::optional<Magasin::ElementTrouve> Magasin::elementParId(std::string_view cle, std::string_view id) const {
  const IndexOuvert* index = indexOuvert(cle);
  if (!index) return std::nullopt;
  Requete requete = preparer(
      db_, ("SELECT i.rang, coalesce(i.texte, e.texte) FROM " + std::string(index->definition->table) +
            " i LEFT JOIN elements e ON e.cle = ?1 AND e.rang = i.rang WHERE i.id = ?2"
            " ORDER BY i.rang LIMIT 1")
               .c_str());
  if (!requete) return std::nullopt;
  lierTexte(requete.get(), 1, cle);
  lierTexte(requete.get(), 2, id);
  if (sqlite3_step(requete.get()) != SQLITE_ROW) return std::nullopt;
  return ElementTrouve{sqlite3_column_int64(requete.get(), 0), std::string(colonneTexte(requete.get(), 1))};
}

Magasin::ElementListe Magasin::elementDe(std::string_view cle, const Json& element) const {
  ElementListe resultat = deriveDe(cle, element);
  resultat.texte = versTexteJson(element);
  return resultat;
}

// What the list rows and the derived table keep of an element, but its text.
Magasin::ElementListe Magasin::deriveDe(std::string_view cle, const Json& element) const {
  ElementListe resultat;
  resultat.objet = element.is_object();
  auto id = resultat.objet ? element.find("id") : element.end();
  // Only records lireCollection keeps count for the code generators.
  if (id != element.end() && id->is_string()) {
    resultat.id = id->get<std::string>();
    resultat.numeroFin = numeroDeFin(element);
    resultat.numeroChiffres = numeroDeTousLesChiffres(element);
  }
  if (const IndexOuvert* index = indexOuvert(cle))
    resultat.derivees = valeursDerivees(*index->definition, element);
  return resultat;
}

// ---- Derived tables

void Magasin::ouvrirIndex(std::span<const IndexListe* const> index) {
  // First, without taking the write lock (another window may be working on the same data): which
  // tables are missing or were built for another definition.
  struct ACreer {
    std::string cle;
    const IndexListe* definition;
    std::optional<std::string> signatureStockee;
  };
  std::vector<ACreer> aCreer;
  for (const IndexListe* definition : index) {
    const auto cle = cleDe(definition->collection);
    if (!cle) throw std::logic_error("collection inconnue : " + std::string(definition->collection));
    const std::string table(definition->table);
    std::string insertion = "INSERT INTO " + table + " (rang, id, objet, lisible, texte";
    std::string valeurs = "?1, ?2, ?3, ?4, ?5";
    int numero = 6;
    for (const ColonneDerivee& colonne : definition->colonnes) {
      insertion += ", " + std::string(colonne.nom);
      valeurs += ", ?" + std::to_string(numero++);
    }
    index_.insert_or_assign(std::string(*cle),
                            IndexOuvert{definition, insertion + ") VALUES (" + valeurs + ")"});
    std::optional<std::string> stockee;
    Requete lue = preparer(db_, "SELECT signature FROM index_etat WHERE cle = ?1");
    if (!lue) throw std::runtime_error("tables dérivées : " + std::string(sqlite3_errmsg(db_)));
    lierTexte(lue.get(), 1, *cle);
    if (sqlite3_step(lue.get()) == SQLITE_ROW) stockee = std::string(colonneTexte(lue.get(), 0));
    if (stockee != signatureIndex(*definition)) aCreer.push_back({std::string(*cle), definition, stockee});
  }
  if (aCreer.empty()) return;
  const bool ouverte = executer("BEGIN IMMEDIATE");
  // This store's own transaction: its writes are accepted inside it only.
  dansTransaction_ = ouverte;
  bool pret = ouverte;
  for (const auto& [cle, definition, signatureStockee] : aCreer) {
    if (!pret) break;
    const std::string table(definition->table);
    const std::string signature = signatureIndex(*definition);
    // Only its SQL indexes changed: they are made again over the rows as they are, which costs a sort
    // instead of deriving every record again.
    if (const auto anciens =
            signatureStockee ? indexSeulsChanges(*definition, *signatureStockee) : std::nullopt) {
      std::string sql;
      for (size_t i = 1; i <= anciens->size(); ++i)
        sql += "DROP INDEX IF EXISTS " + table + "_" + std::to_string(i) + ";";
      sql += sqlIndexDe(*definition);
      pret = executer(sql.c_str()) &&
             ecrireSousPoint("UPDATE index_etat SET signature = ?2 WHERE cle = ?1", cle, signature, {});
      continue;
    }
    // A new or changed table: built again from the texts before the next command reads it.
    std::string sql =
        "DROP TABLE IF EXISTS " + table + ";CREATE TABLE " + table +
        " (rang INTEGER PRIMARY KEY, id TEXT, objet INTEGER NOT NULL, lisible INTEGER NOT NULL, texte TEXT" +
        colonnesDerivees(*definition) + ");" + sqlIndexDesLignes(*definition);
    sql += sqlIndexDe(*definition);
    sql += "DELETE FROM index_comptes WHERE nom = '" + table + "';INSERT INTO index_comptes VALUES ('" +
           table + "', 0, 0);" + sqlTriggersDesComptes(table);
    if (definition->sqlApresCreation) sql += definition->sqlApresCreation();
    pret = executer(sql.c_str()) &&
           ecrireSousPoint(
               "INSERT INTO index_etat (cle, signature, illisible) VALUES (?1, ?2, 0)"
               " ON CONFLICT (cle) DO UPDATE SET signature = excluded.signature,"
               " illisible = 0",
               cle, signature, {}) &&
           ecrireSousPoint("INSERT OR IGNORE INTO index_perime (cle) VALUES (?1)", cle, {}, {});
  }
  if (pret) pret = executer("COMMIT");
  dansTransaction_ = false;
  if (!pret) {
    const std::string message = derniereErreur_;
    if (ouverte) executer("ROLLBACK");
    throw std::runtime_error("tables dérivées : " + message);
  }
}

const Magasin::IndexOuvert* Magasin::indexOuvert(std::string_view cle) const {
  auto it = index_.find(cle);
  return it == index_.end() ? nullptr : &it->second;
}

const IndexListe* Magasin::indexDe(std::string_view cle) const {
  const IndexOuvert* index = indexOuvert(cle);
  return index ? index->definition : nullptr;
}

// Writes each element and its derived row at the same rang, counting up from premierRang: three
// elements from 5 take 5, 6 and 7. It stops at the first refusal and relies on the caller's
// savepoint to remove the rows already written.
bool Magasin::insererElements(std::string_view cle, long long premierRang,
                              const std::vector<ElementListe>& elements) {
  Requete element = preparer(db_, kInsererElement);
  if (!element) return false;
  const IndexOuvert* index = indexOuvert(cle);
  Requete derivee = index ? preparer(db_, index->insertion.c_str()) : nullptr;
  if (index && !derivee) return false;
  long long rang = premierRang;
  for (const ElementListe& e : elements) {
    if (!insererElement(element.get(), cle, rang, e)) return false;
    // Without `avecTexte`, the derived row's text is NULL and readers take it from `elements`.
    if (derivee && !insererLigneDerivee(derivee.get(), rang, e, index->definition->colonnes.size()))
      return false;
    ++rang;
  }
  return true;
}

// Empties the whole table, which belongs to this key alone, and lowers the unreadable note with
// it. The deletion fires the table's own trigger for each row, which brings its counts back to 0.
// True with nothing done when the key has no index.
bool Magasin::effacerDerivees(std::string_view cle) {
  const IndexOuvert* index = indexOuvert(cle);
  if (!index) return true;
  return executer(("DELETE FROM " + std::string(index->definition->table)).c_str()) &&
         noterIllisible(cle, false);
}

bool Magasin::noterIllisible(std::string_view cle, bool illisible) {
  // A plain UPDATE: the row of `index_etat` exists since ouvrirIndex stored the signature, and
  // this must not alter that signature.
  Requete requete = preparer(db_, "UPDATE index_etat SET illisible = ?2 WHERE cle = ?1");
  if (!requete) return false;
  lierTexte(requete.get(), 1, cle);
  sqlite3_bind_int(requete.get(), 2, illisible ? 1 : 0);
  return sqlite3_step(requete.get()) == SQLITE_DONE;
}

// To be called after the last change to the key's texts: a later one would set the mark again
// through the triggers.
bool Magasin::marquerAJour(std::string_view cle) {
  return executerSurCle({"DELETE FROM index_perime WHERE cle = ?1"}, cle);
}

bool Magasin::estPerime(std::string_view cle) const {
  Requete requete = preparer(db_, "SELECT 1 FROM index_perime WHERE cle = ?1");
  // When the mark cannot be read the key counts as stale: the callers then leave any mark in
  // place, and the worst outcome is one rebuild too many.
  if (!requete) return true;
  lierTexte(requete.get(), 1, cle);
  return sqlite3_step(requete.get()) == SQLITE_ROW;
}

bool Magasin::indexPerimes() const {
  // A store opened without definitions has no table to rebuild and answers false, even if marks
  // are waiting for another store.
  if (index_.empty()) return false;
  Requete requete = preparer(db_, "SELECT 1 FROM index_perime LIMIT 1");
  return requete && sqlite3_step(requete.get()) == SQLITE_ROW;
}

bool Magasin::mettreIndexAJour(const Avancement& avancer) {
  std::vector<std::string> cles;
  {
    Requete requete = preparer(db_, "SELECT cle FROM index_perime");
    if (!requete) return false;
    while (sqlite3_step(requete.get()) == SQLITE_ROW) cles.emplace_back(colonneTexte(requete.get(), 0));
  }
  // Each row counts twice: once derived, once sorted into the table's indexes.
  std::vector<long long> lignes(cles.size(), 0);
  long long total = 0, faites = 0;
  if (avancer) {
    for (size_t i = 0; i < cles.size(); ++i) total += 2 * (lignes[i] = lignesAReconstruire(cles[i]));
    if (!avancer(0, total)) return false;
  }
  for (size_t i = 0; i < cles.size(); ++i) {
    const bool reconstruit = reconstruireIndex(cles[i], [&](long long derivees) {
      return !avancer || avancer(faites + std::min(derivees, lignes[i]), total);
    });
    if (!reconstruit) return false;
    faites += 2 * lignes[i];
    if (avancer && !avancer(faites, total)) return false;
  }
  return true;
}

// What rebuilding the key's derived table costs, in rows: its rows, or its text's length counted in
// kOctetsParLigne; none without a derived table.
long long Magasin::lignesAReconstruire(const std::string& cle) const {
  if (!indexOuvert(cle)) return 0;
  Requete requete = preparer(db_,
                             "SELECT coalesce((SELECT length(valeur) FROM cles WHERE cle = ?1) / ?2,"
                             " (SELECT count(*) FROM elements WHERE cle = ?1), 0)");
  if (!requete) return 0;
  lierTexte(requete.get(), 1, cle);
  sqlite3_bind_int64(requete.get(), 2, kOctetsParLigne);
  return sqlite3_step(requete.get()) == SQLITE_ROW ? sqlite3_column_int64(requete.get(), 0) : 0;
}

// From the exact text when the key holds one, else from its rows. `avancer` is told how many rows are
// done; false stops.
bool Magasin::reconstruireIndex(const std::string& cle, const std::function<bool(long long)>& avancer) {
  if (!indexOuvert(cle)) return marquerAJour(cle);
  std::optional<std::string> texteEntier;
  {
    Requete requete = preparer(db_, "SELECT valeur FROM cles WHERE cle = ?1");
    if (!requete) return false;
    lierTexte(requete.get(), 1, cle);
    if (sqlite3_step(requete.get()) == SQLITE_ROW) texteEntier = std::string(colonneTexte(requete.get(), 0));
  }
  // Not under a savepoint: each statement of a long rebuild would then cost more than the one before.
  // The caller's transaction undoes everything on a failure.
  const IndexOuvert& index = *indexOuvert(cle);
  return sansIndexPendant(*index.definition, [&] {
    if (texteEntier) return deriverTexteEntier(cle, *texteEntier);
    if (!effacerDerivees(cle)) return false;
    Requete requete = preparer(db_, "SELECT rang, texte FROM elements WHERE cle = ?1 ORDER BY rang");
    Requete derivee = preparer(db_, index.insertion.c_str());
    if (!requete || !derivee) return false;
    lierTexte(requete.get(), 1, cle);
    int etat;
    long long faites = 0;
    // One element parsed at a time: a long list is never held whole.
    while ((etat = sqlite3_step(requete.get())) == SQLITE_ROW) {
      const long long rang = sqlite3_column_int64(requete.get(), 0);
      auto valeur = lireJson(colonneTexte(requete.get(), 1));
      // The row's text stays as it is: only what is derived from it is needed.
      ElementListe element = valeur ? deriveDe(cle, *valeur) : ElementListe{};
      element.lisible = valeur.has_value();
      if (!insererLigneDerivee(derivee.get(), rang, element, index.definition->colonnes.size())) return false;
      if (++faites % kLignesParAvancement == 0 && avancer && !avancer(faites)) return false;
    }
    return etat == SQLITE_DONE && marquerAJour(cle);
  });
}

// The rows of a table derived without its indexes, which are then made in one sort each: keeping several
// B-trees in step at every insert of a list of millions cost most of a first opening.
bool Magasin::sansIndexPendant(const IndexListe& definition, const std::function<bool()>& remplir) {
  const std::string table(definition.table);
  std::string retirer = "DROP INDEX IF EXISTS " + table + "_id;DROP INDEX IF EXISTS " + table + "_illisible;";
  for (size_t i = 1; i <= definition.index.size(); ++i)
    retirer += "DROP INDEX IF EXISTS " + table + "_" + std::to_string(i) + ";";
  // Its counts too are taken once the rows are in, instead of a trigger's update at every row.
  retirer += "DROP TRIGGER IF EXISTS " + table + "_compte_ajout;DROP TRIGGER IF EXISTS " + table +
             "_compte_retrait;";
  const std::string compter = "UPDATE index_comptes SET total = (SELECT count(*) FROM " + table +
                              "), avec_id = (SELECT count(id) FROM " + table + ") WHERE nom = '" + table +
                              "';";
  return executer(retirer.c_str()) && remplir() &&
         executer(
             (compter + sqlTriggersDesComptes(table) + sqlIndexDesLignes(definition) + sqlIndexDe(definition))
                 .c_str());
}

// Reads the count kept by the triggers instead of counting rows. With avecIdSeulement, records
// without a text id and elements that are not objects are left out: a list of {"id":"a"},
// {"sans":"id"} and 7 gives 3 or 1. Nullopt when the key has no opened index.
std::optional<long long> Magasin::nombreElements(std::string_view cle, bool avecIdSeulement) const {
  const IndexOuvert* index = indexOuvert(cle);
  if (!index) return std::nullopt;
  Requete requete = preparer(db_, avecIdSeulement ? "SELECT avec_id FROM index_comptes WHERE nom = ?1"
                                                  : "SELECT total FROM index_comptes WHERE nom = ?1");
  if (!requete) return std::nullopt;
  lierTexte(requete.get(), 1, index->definition->table);
  if (sqlite3_step(requete.get()) != SQLITE_ROW) return std::nullopt;
  return sqlite3_column_int64(requete.get(), 0);
}

// Joins the two ways a list can be unreadable: the note kept for a whole text, whose derived table
// is then empty, and a row marked lisible = 0 for a list held by rows. The partial index on such
// rows makes the second test short. It describes the table as last derived, so a marked key needs
// its rebuild first.
std::optional<bool> Magasin::illisibleSelonIndex(std::string_view cle) const {
  const IndexOuvert* index = indexOuvert(cle);
  if (!index) return std::nullopt;
  Requete requete =
      preparer(db_, ("SELECT (SELECT illisible FROM index_etat WHERE cle = ?1) OR EXISTS (SELECT 1 FROM " +
                     std::string(index->definition->table) + " WHERE lisible = 0)")
                        .c_str());
  if (!requete) return std::nullopt;
  lierTexte(requete.get(), 1, cle);
  if (sqlite3_step(requete.get()) != SQLITE_ROW) return std::nullopt;
  return sqlite3_column_int(requete.get(), 0) != 0;
}

// The table has no primary key, so a key may be set aside several times and each text is kept.
// Like other writes, it needs an open transaction.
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
    if (version != magasin_.versionDonnees_) magasin_.toutOublier();
    magasin_.versionDonnees_ = version;
  }
}

Transaction::~Transaction() {
  if (active_) {
    sqlite3_exec(magasin_.connexion(), "ROLLBACK", nullptr, nullptr, nullptr);
    magasin_.toutOublier();
  }
  magasin_.dansTransaction_ = false;
}

// True once the writes are committed. After a refused COMMIT active_ stays true, so the destructor
// still rolls back; a second call after a success answers false.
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

// Marks a point inside a transaction to which several writes can be undone together. The
// savepoints of the single writes nest within it: once released, they become part of this one and
// go with it.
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
  magasin_.toutOublier();
}

// Keeps the writes made since the point, but they become permanent only with the COMMIT of the
// transaction around it. When RELEASE fails the point stays active and the destructor undoes them.
bool PointDeReprise::valider() {
  if (!actif_) return false;
  if (!magasin_.executer("RELEASE reprise")) return false;
  actif_ = false;
  return true;
}

}  // namespace nivoka
