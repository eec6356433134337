/*
 * Keeps the map's background packs and the pieces of a file being received in two SQLite tables,
 * on the connection borrowed from Magasin. Each FondsSig method prepares its own Requete, binds
 * its values, then reads rows or runs one write. A pack is written as JSON text and as a drawing
 * form side by side; reading prefers the drawing form and falls back to the text. A sending starts
 * with commencerEnvoi, grows through ajouterMorceau, and is measured by tailleRecue and joined by
 * contenuEnvoi. No transaction is opened here, so grouping several writes is up to the caller.
 */
#include "terrain/carte/fonds_sig.h"

#include <sqlite3.h>

#include <stdexcept>

#include "stockage/magasin.h"

namespace nivoka {

namespace {

// The inserts give no value for rang, an alias of SQLite's rowid, so a new piece is numbered above
// those present and sorting on rang restores arrival order.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS fonds_sig (cle TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL,"
    " nombre INTEGER NOT NULL, valeur TEXT NOT NULL, geometrie BLOB);"
    "CREATE TABLE IF NOT EXISTS fonds_sig_envoi (rang INTEGER PRIMARY KEY, envoi TEXT NOT NULL,"
    " octets BLOB NOT NULL);";

// substr counts from 1 and compares case-sensitively, which LIKE would not do by default.
constexpr const char* kEntrees =
    "SELECT cle, name, nombre FROM fonds_sig WHERE cle = 'principal' OR substr(cle, 1, 5) = 'pack:'";

// One statement, finalised on every path. Parameters are bound, never written into the SQL.
class Requete {
 public:
  Requete(sqlite3* db, const char* sql) : db_(db) {
    // On failure SQLite leaves the statement null, so throwing before the destructor can run leaks
    // nothing.
    if (sqlite3_prepare_v2(db, sql, -1, &requete_, nullptr) != SQLITE_OK) {
      throw std::runtime_error(sqlite3_errmsg(db));
    }
  }
  ~Requete() { sqlite3_finalize(requete_); }
  Requete(const Requete&) = delete;
  Requete& operator=(const Requete&) = delete;

  Requete& texte(int n, std::string_view t) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once; ajouter relies on it, since the
    // strings it binds are temporaries gone before executer runs.
    sqlite3_bind_text64(requete_, n, t.data(), t.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return *this;
  }
  Requete& octets(int n, std::string_view o) {
    sqlite3_bind_blob64(requete_, n, o.data(), o.size(), SQLITE_TRANSIENT);
    return *this;
  }
  Requete& entier(int n, long long e) {
    sqlite3_bind_int64(requete_, n, e);
    return *this;
  }
  // The next row; false at the end. A refused read throws with the engine's message.
  bool suivante() {
    const int rc = sqlite3_step(requete_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
    return false;
  }
  // A write; false when the engine refused it.
  bool executer() { return sqlite3_step(requete_) == SQLITE_DONE; }

  // The view points into SQLite's own memory and dies at the next step or when the statement is
  // finalised, so copy what must last. NULL and a zero-length blob both come back as an empty
  // view; estNul tells them apart. Columns count from 0, parameters from 1.
  std::string_view colonne(int c) const {
    const void* donnees = sqlite3_column_blob(requete_, c);
    const int taille = sqlite3_column_bytes(requete_, c);
    return donnees ? std::string_view(static_cast<const char*>(donnees), static_cast<std::size_t>(taille))
                   : std::string_view();
  }
  long long entierDe(int c) const { return sqlite3_column_int64(requete_, c); }
  bool estNul(int c) const { return sqlite3_column_type(requete_, c) == SQLITE_NULL; }

 private:
  sqlite3* db_;
  sqlite3_stmt* requete_ = nullptr;
};

FondsSig::Entree entreeDe(const Requete& r) {
  return {std::string(r.colonne(0)), std::string(r.colonne(1)), r.entierDe(2)};
}

}  // namespace

FondsSig::FondsSig(Magasin& magasin) : magasin_(magasin) {
  if (sqlite3_exec(magasin_.connexion(), kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    throw std::runtime_error(sqlite3_errmsg(magasin_.connexion()));
  }
}

std::vector<FondsSig::Entree> FondsSig::lister() const {
  Requete r(magasin_.connexion(), (std::string(kEntrees) + " ORDER BY cle").c_str());
  std::vector<Entree> entrees;
  while (r.suivante()) entrees.push_back(entreeDe(r));
  return entrees;
}

std::optional<FondsSig::Entree> FondsSig::entree(std::string_view cle) const {
  Requete r(magasin_.connexion(), (std::string(kEntrees) + " AND cle = ?1").c_str());
  r.texte(1, cle);
  if (!r.suivante()) return std::nullopt;
  return entreeDe(r);
}

// nullopt means no such row. A row whose text is unreadable or has no features list gives an empty
// pack instead, so the caller can tell the two cases apart.
std::optional<GeometriePack> FondsSig::geometrie(std::string_view cle) const {
  Requete r(magasin_.connexion(), "SELECT name, geometrie, valeur FROM fonds_sig WHERE cle = ?1");
  r.texte(1, cle);
  if (!r.suivante()) return std::nullopt;
  if (!r.estNul(1)) {
    if (auto lue = lireGeometrie(r.colonne(1))) return lue;
  }
  // An entry stored without its drawing form (or in an older form) is drawn from its text.
  auto valeur = lireJson(r.colonne(2));
  if (!valeur || !valeur->is_object() || !(*valeur)["features"].is_array()) return GeometriePack{};
  return extraireGeometrie((*valeur)["features"], r.colonne(0));
}

// An existing entry under the same key is replaced whole. Text, count and drawing form come from
// the same features in one statement, so they cannot disagree.
bool FondsSig::ajouter(std::string_view cle, std::string_view name, const Json& features) {
  const Json valeur = {{"name", name}, {"features", features}};
  Requete r(
      magasin_.connexion(),
      "INSERT OR REPLACE INTO fonds_sig (cle, name, nombre, valeur, geometrie) VALUES (?1, ?2, ?3, ?4, ?5)");
  r.texte(1, cle).texte(2, name).entier(3, static_cast<long long>(features.size()));
  r.texte(4, versTexteJson(valeur)).octets(5, ecrireGeometrie(extraireGeometrie(features, name)));
  return r.executer();
}

// Also true when no row had that key: deleting nothing is not a refusal.
bool FondsSig::retirer(std::string_view cle) {
  Requete r(magasin_.connexion(), "DELETE FROM fonds_sig WHERE cle = ?1");
  r.texte(1, cle);
  return r.executer();
}

// The empty first piece marks the sending as under way, so tailleRecue answers 0 rather than
// nullopt before any data arrives. Deleting must come first, or it would remove this marker too.
bool FondsSig::commencerEnvoi(std::string_view envoi) {
  if (!effacerEnvois()) return false;
  Requete r(magasin_.connexion(), "INSERT INTO fonds_sig_envoi (envoi, octets) VALUES (?1, x'')");
  r.texte(1, envoi);
  return r.executer();
}

// Accepts any identifier, started or not; tailleRecue is what tells whether a sending is under
// way.
bool FondsSig::ajouterMorceau(std::string_view envoi, std::string_view octets) {
  Requete r(magasin_.connexion(), "INSERT INTO fonds_sig_envoi (envoi, octets) VALUES (?1, ?2)");
  r.texte(1, envoi).octets(2, octets);
  return r.executer();
}

// An aggregate query yields a row even when nothing matches, hence the test on the count. After
// the marker and pieces of 5 and 3 bytes, the count is 3 and the answer 8.
std::optional<long long> FondsSig::tailleRecue(std::string_view envoi) const {
  Requete r(magasin_.connexion(),
            "SELECT count(*), coalesce(sum(length(octets)), 0) FROM fonds_sig_envoi WHERE envoi = ?1");
  r.texte(1, envoi);
  if (!r.suivante() || r.entierDe(0) == 0) return std::nullopt;
  return r.entierDe(1);
}

std::string FondsSig::contenuEnvoi(std::string_view envoi) const {
  Requete r(magasin_.connexion(), "SELECT octets FROM fonds_sig_envoi WHERE envoi = ?1 ORDER BY rang");
  r.texte(1, envoi);
  std::string contenu;
  while (r.suivante()) contenu += r.colonne(0);
  return contenu;
}

bool FondsSig::effacerEnvois() {
  Requete r(magasin_.connexion(), "DELETE FROM fonds_sig_envoi");
  return r.executer();
}

bool FondsSig::effacerEnvoi(std::string_view envoi) {
  Requete r(magasin_.connexion(), "DELETE FROM fonds_sig_envoi WHERE envoi = ?1");
  r.texte(1, envoi);
  return r.executer();
}

}  // namespace nivoka
