#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nivoka {

// Reading a backup file: the checks that tell a complete, unmodified NIVOKA backup from any other file,
// and its members handed over one at a time. The file is read as a stream and never held whole.

// The largest backup file read or written: a decade of a large cooperative's records fits well below.
inline constexpr std::uintmax_t kTailleMaxSauvegarde = 2'000'000'000;

struct AnalyseSauvegarde {
  std::string nom;      // produit.nom
  std::string version;  // produit.version
  std::string creeLe;
  long long tables = 0;  // members of `donnees`
  long long enregistrements = 0;
  // The collections of the key table whose list no screen can read, in file order ("lots").
  std::vector<std::string> listesIllisibles;
};

// The checks in order; the first failure answers its French text.
std::variant<AnalyseSauvegarde, std::string> analyserSauvegarde(const std::filesystem::path& fichier);

// Hands each member of `donnees` (key, stored text) to `recevoir`, in file order; false as soon as
// `recevoir` answers false or the file cannot be read. Call after analyserSauvegarde accepted the file.
bool lireDonnees(const std::filesystem::path& fichier,
                 const std::function<bool(const std::string& cle, const std::string& texte)>& recevoir);

}  // namespace nivoka
