#pragma once

#include <memory>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace nivoka {

class Magasin;

// A read of the store's tables by a screen's query: the derived tables of the lists (`index_lots`…)
// joined to the stored elements (`elements`: cle, rang, texte). Parameters are bound, never written
// into the SQL. A statement that does not compile or a read the engine refuses is a fault of the
// program, not of the data: it throws std::runtime_error with the engine's message, which the command
// table turns into a French error answer.
class Lecture {
 public:
  Lecture(const Magasin& magasin, std::string_view sql);
  ~Lecture();
  Lecture(const Lecture&) = delete;
  Lecture& operator=(const Lecture&) = delete;

  // Ready to run again with new parameters (all set back to NULL).
  Lecture& reinitialiser();

  // Parameters are numbered from 1, as written ?1, ?2… in the SQL.
  Lecture& lier(int numero, std::string_view texte);
  Lecture& lier(int numero, double nombre);
  Lecture& lierEntier(int numero, long long entier);

  // The next row; false at the end.
  bool suivante();

  // Columns of the current row, numbered from 0.
  std::string_view texte(int colonne) const;  // "" for NULL
  double nombre(int colonne) const;           // 0 for NULL
  long long entier(int colonne) const;
  bool estNul(int colonne) const;

  // The first column of the first row (a count, a sum); 0 when there is no row.
  double valeur();

  // Runs a statement that writes a derived table (never a stored text) to its end.
  void executer();

 private:
  sqlite3_stmt* requete_ = nullptr;
  const Magasin& magasin_;
};

}  // namespace nivoka
