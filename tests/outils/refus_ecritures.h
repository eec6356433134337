#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace nivoka::essais {

// From now on the engine refuses every write of that key, as a full disk would, whichever table holds
// its text (a whole text, or the rows of a list kept element by element). False when the triggers
// could not be set.
inline bool refuserEcrituresDe(sqlite3* connexion, std::string_view cle) {
  std::string sql;
  for (const char* table : {"cles", "listes", "elements"}) {
    // A deletion too: a record taken out of its row writes nothing else.
    for (const char* quand : {"INSERT", "UPDATE", "DELETE"}) {
      const char* ligne = std::string_view(quand) == "DELETE" ? "OLD" : "NEW";
      sql += std::string("CREATE TRIGGER IF NOT EXISTS \"refus_") + table + "_" + quand + "_" +
             std::string(cle) + "\" BEFORE " + quand + " ON " + table + " WHEN " + ligne + ".cle = '" +
             std::string(cle) + "' BEGIN SELECT RAISE(ABORT, 'disque plein'); END;";
    }
  }
  return sqlite3_exec(connexion, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace nivoka::essais
