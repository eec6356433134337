#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "stockage/json_texte.h"

namespace nivoka {

// What the screens of a list filter, join, sort and sum on, extracted from each of its records when the
// record is written, into a table of its own (`index_lots`, one row per stored element, keyed by the
// element's `rang`). The stored texts stay the truth: a derived table is written in the same transaction
// as its texts and is rebuilt from them whenever they changed outside this program's writes (a restore,
// an older version, another tool). Screens read a page of records by these columns and parse only the
// records they show.

using ValeurDerivee = std::variant<std::monostate, double, std::string>;

struct ColonneDerivee {
  enum class Sorte {
    Texte,   // the field when it is a text, else ""
    Nombre,  // the field read leniently (nombreLu): 0 when missing or not a number
    Mesure,  // the field when it holds a finite number, else NULL: a value measured or not
    Calcul,  // what `calculer` answers
  };
  std::string_view nom;  // SQL column
  Sorte sorte;
  std::string_view champ = {};
  ValeurDerivee (*calculer)(const Json& enregistrement) = nullptr;
};

struct IndexListe {
  std::string_view collection;  // name in clesStockage
  std::string_view table;       // "index_lots"
  std::span<const ColonneDerivee> colonnes;
  std::span<const std::string_view> index;  // column lists of the SQL indexes ("lot_id, date")
  int version = 1;  // raised when a calculation changes, so that stored tables are rebuilt
  // Run each time the table is created: what is derived in turn from it (triggers, summaries).
  std::string (*sqlApresCreation)() = nullptr;
};

// Every derived table also has these columns, before the list's own: `rang`, `id` (the record's text
// `id`, else NULL), `objet` (1 for an object), `lisible` (0 for a row whose text is not valid JSON) and
// `texte`: NULL when the list is kept element by element (the text is then in `elements`), the
// element's text when the list is held as one whole text. Read an element's text as
// `coalesce(i.texte, e.texte)` with `LEFT JOIN elements e ON e.cle = <key> AND e.rang = i.rang`.

// The values of the list's own columns for one stored element (null for an element that is not an
// object).
std::vector<ValeurDerivee> valeursDerivees(const IndexListe& index, const Json& element);

// 1 when the record's `nom` is a text, else 0: the records a batch's or pond's screen can show.
ValeurDerivee nomEstUnTexte(const Json& enregistrement);

// The field as a quantity typed in a record (quantiteTapee: blanks and a decimal comma allowed); null when
// it is none.
ValeurDerivee quantiteDerivee(const Json& enregistrement, std::string_view champ);

// The text the derived table is built for: when it changes (a column added), the table is rebuilt.
std::string signatureIndex(const IndexListe& index);

// The SQL indexes (column lists) of a table built for `signatureStockee`, when it differs from what the
// definition is built for by its SQL indexes alone: the rows stay right and only the indexes are made
// again. nullopt when anything else differs.
std::optional<std::vector<std::string>> indexSeulsChanges(const IndexListe& index,
                                                          std::string_view signatureStockee);

}  // namespace nivoka
