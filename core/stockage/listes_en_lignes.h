#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stockage/json_texte.h"
#include "stockage/magasin.h"

namespace nivoka {

class Magasin;

// Stores the list held in `texte` as rows, `enTete` first when given, 10 000 at a time: a list of millions
// of records is neither held parsed nor kept as one stored value. With `textesExacts` each row keeps its
// element's bytes, and only a list written compactly ("[e1,e2]") is taken, so that it reads back as it was;
// otherwise each row is the element rewritten compactly. True when written, false when the engine refused a
// write, nullopt when the text is not such a list: rows may then have been written, and the caller puts a
// text back (Magasin::ecrire replaces them).
// The same an element at a time, for a list read in pieces: `ajouter` answers false when the element
// cannot be read or a write was refused (`ecrit()` false then); `terminer` writes what is left.
class EcrivainEnLignes {
 public:
  EcrivainEnLignes(Magasin& magasin, std::string_view cle, const Json* enTete, bool textesExacts);
  bool ajouter(std::string_view texteElement);
  bool terminer();
  bool ecrit() const { return ecrit_; }

 private:
  bool vider();

  Magasin& magasin_;
  std::string cle_;
  bool textesExacts_;
  std::vector<Magasin::ElementListe> morceau_;
  bool premier_ = true, ecrit_ = true;
};

std::optional<bool> ecrireTexteEnLignes(Magasin& magasin, std::string_view cle, std::string_view texte,
                                        const Json* enTete, bool textesExacts);

}  // namespace nivoka
