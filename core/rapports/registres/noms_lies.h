#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;

// What the records of one page point to, named: read for those records' ids only, whatever the length
// of the registers they point into.
class NomsLies {
 public:
  // The ids that field holds among the page's records (texts only, each once).
  static std::vector<std::string> ids(const std::vector<Json>& page, std::string_view champ);

  // Batch codes, pond names, by id.
  static NomsLies codesLots(const Magasin& magasin, const std::vector<std::string>& ids);
  static NomsLies nomsBassins(const Magasin& magasin, const std::vector<std::string>& ids);
  // Farm names (a small register, read whole): "Non rattaché" for an id that names none.
  static NomsLies nomsFermes(const Magasin& magasin);
  // Breeders' `identifiant` (a small register, read whole).
  static NomsLies identifiantsGeniteurs(const Magasin& magasin);

  // The name of that id, or `sinon` when there is none.
  std::string de(std::string_view id, std::string_view sinon = "—") const;
  bool contient(std::string_view id) const;

 private:
  struct Hachage {
    using is_transparent = void;
    size_t operator()(std::string_view texte) const { return std::hash<std::string_view>{}(texte); }
  };
  std::unordered_map<std::string, std::string, Hachage, std::equal_to<>> noms_;
};

}  // namespace nivoka
