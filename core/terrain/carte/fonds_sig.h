#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terrain/carte/geometrie_pack.h"

namespace nivoka {

class Magasin;

// The map's background packs, kept in the store's database in a table of their own: not a storage key,
// not part of backups (a pack is a re-importable file, up to 12 MiB). Each entry is stored under its
// text key ("principal", or "pack:" + time in base 36 + ":" + 6 random base-36 characters) as the JSON
// text {name, features}, with the drawing form extracted from it. Also keeps, between the commands that
// send a file a piece at a time, the pieces received so far.
class FondsSig {
 public:
  // Creates the tables when missing (inside the command's transaction).
  explicit FondsSig(Magasin& magasin);

  struct Entree {
    std::string id;
    std::string name;
    long long nombreObjets = 0;
  };
  // Every entry under "principal" or a "pack:" key, by key.
  std::vector<Entree> lister() const;
  std::optional<Entree> entree(std::string_view cle) const;
  // The drawing form of an entry; nullopt when there is none.
  std::optional<GeometriePack> geometrie(std::string_view cle) const;

  // False when the engine refused the write.
  bool ajouter(std::string_view cle, std::string_view name, const Json& features);
  bool retirer(std::string_view cle);

  // Pieces of the file being sent. `commencerEnvoi` drops any earlier unfinished one.
  bool commencerEnvoi(std::string_view envoi);
  bool ajouterMorceau(std::string_view envoi, std::string_view octets);
  // Bytes received so far for that sending; nullopt when it is not the one under way.
  std::optional<long long> tailleRecue(std::string_view envoi) const;
  std::string contenuEnvoi(std::string_view envoi) const;
  bool effacerEnvois();
  bool effacerEnvoi(std::string_view envoi);

 private:
  Magasin& magasin_;
};

}  // namespace nivoka
