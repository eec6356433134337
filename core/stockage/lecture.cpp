/*
 * Wraps one prepared SQLite statement for a query: bind the parameters, step through the rows,
 * read the columns of the current row. Compiling and stepping turn the engine's errors into
 * exceptions, so a false from `suivante` means the end of the rows. To run the statement again,
 * call `reinitialiser` before binding.
 */
#include "stockage/lecture.h"

#include <sqlite3.h>

#include <stdexcept>

#include "stockage/magasin.h"

namespace nivoka {

namespace {

[[noreturn]] void echec(sqlite3* db, std::string_view sql) {
  throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " (" + std::string(sql.substr(0, 80)) + "…)");
}

}  // namespace

Lecture::Lecture(const Magasin& magasin, std::string_view sql) : magasin_(magasin) {
  if (sqlite3_prepare_v2(magasin.connexion(), sql.data(), static_cast<int>(sql.size()), &requete_, nullptr) !=
      SQLITE_OK) {
    // The destructor does not run when a constructor throws, so the statement is released here.
    sqlite3_finalize(requete_);
    requete_ = nullptr;
    echec(magasin.connexion(), sql);
  }
}

Lecture::~Lecture() { sqlite3_finalize(requete_); }

Lecture& Lecture::reinitialiser() {
  sqlite3_reset(requete_);
  // A reset alone keeps the earlier parameters, and one left unbound would silently reuse its last
  // value.
  sqlite3_clear_bindings(requete_);
  return *this;
}

Lecture& Lecture::lier(int numero, std::string_view texte) {
  // SQLITE_TRANSIENT makes the engine copy the text, so the caller's view may end before the
  // statement runs.
  sqlite3_bind_text(requete_, numero, texte.data(), static_cast<int>(texte.size()), SQLITE_TRANSIENT);
  return *this;
}

Lecture& Lecture::lier(int numero, double nombre) {
  sqlite3_bind_double(requete_, numero, nombre);
  return *this;
}

Lecture& Lecture::lierEntier(int numero, long long entier) {
  sqlite3_bind_int64(requete_, numero, entier);
  return *this;
}

bool Lecture::suivante() {
  const int etat = sqlite3_step(requete_);
  if (etat == SQLITE_ROW) return true;
  if (etat == SQLITE_DONE) return false;
  echec(magasin_.connexion(), sqlite3_sql(requete_));
}

std::string_view Lecture::texte(int colonne) const {
  // The view points into the engine's memory and ends at the next step, reset or destruction: copy
  // it to keep it.
  const auto* texte = reinterpret_cast<const char*>(sqlite3_column_text(requete_, colonne));
  return texte ? std::string_view(texte, sqlite3_column_bytes(requete_, colonne)) : std::string_view();
}

double Lecture::nombre(int colonne) const { return sqlite3_column_double(requete_, colonne); }

long long Lecture::entier(int colonne) const { return sqlite3_column_int64(requete_, colonne); }

bool Lecture::estNul(int colonne) const { return sqlite3_column_type(requete_, colonne) == SQLITE_NULL; }

// Stays on the first row; `reinitialiser` comes before another use.
double Lecture::valeur() { return suivante() ? nombre(0) : 0; }

void Lecture::executer() {
  while (suivante()) {
  }
}

}  // namespace nivoka
