#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sauvegarde/flux_json.h"

namespace nivoka {

// Reading a backup file: the checks that tell a complete, unmodified NIVOKA backup from any other file,
// and its members handed over as they are read. The file is read as a stream, a text in pieces: neither
// the file nor one of its stored lists is ever held whole, whatever its size.

struct AnalyseSauvegarde {
  std::string nom;      // produit.nom
  std::string version;  // produit.version
  std::string creeLe;
  long long tables = 0;  // members of `donnees`
  long long enregistrements = 0;
  // The collections of the key table whose list no screen can read, in file order ("lots").
  std::vector<std::string> listesIllisibles;
};

// The members of `donnees`, in file order: `debut` with the member's rank (0 first) and key, its text in
// pieces of whole characters, then `fin`. Each answers false to stop handing members over.
class RecepteurMembres {
 public:
  virtual ~RecepteurMembres() = default;
  virtual bool debut(long long rang, const std::string& cle) = 0;
  virtual bool morceau(std::string_view morceau) = 0;
  virtual bool fin() = 0;
};

// The checks in order; the first failure answers its French text. `suivi` follows the bytes read.
std::variant<AnalyseSauvegarde, std::string> analyserSauvegarde(const std::filesystem::path& fichier,
                                                                SuiviFichier* suivi = nullptr);

// The same checks in the same single reading that hands each member to `membres` as it comes, before
// what comes later in the file is known: the caller keeps what it made of them only when the answer is
// an analysis. Lists are not counted here (`enregistrements` and `listesIllisibles` stay empty).
std::variant<AnalyseSauvegarde, std::string> lireSauvegarde(const std::filesystem::path& fichier,
                                                            RecepteurMembres& membres,
                                                            SuiviFichier* suivi = nullptr);

}  // namespace nivoka
