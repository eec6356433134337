#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rapports/tableau.h"
#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;

// The rows of a register report: its records (the objects with a text `id`, as lireCollection keeps
// them) in stored order, read from the register's derived table and parsed a page at a time; `lignes`
// turns a page of records into its rows and may read, for that page only, what they point to. A
// register that does not read as a list has no rows. Its place is a record's rank in the table.
class RegistreEnLignes : public SourceLignes {
 public:
  using VersLignes = std::function<void(const std::vector<Json>& page, std::vector<Ligne>& lignes)>;
  RegistreEnLignes(const Magasin& magasin, std::string_view collection, VersLignes lignes);

  std::int64_t nombre() const override { return nombre_; }
  void parcourir(PlaceLigne depuis,
                 const std::function<bool(const Ligne&, PlaceLigne)>& recevoir) const override;

  // The most records parsed at a time: enough that what they point to is read in one query, few enough
  // that they never weigh much.
  static constexpr int kParPage = 200;

 private:
  const Magasin& magasin_;
  std::string cle_, table_;
  VersLignes lignes_;
  std::int64_t nombre_ = 0;
};

// How many records (objects with a text `id`) a register holds; 0 when it does not read as a list.
std::int64_t nombreEnregistrements(const Magasin& magasin, std::string_view collection);

// A stored field as a cell: a text as itself, a number as a number, anything else nothing.
Cellule telQuel(const Json& enregistrement, std::string_view champ);
// A field as the page showed it (texteAffiche): a text as itself, a number as JavaScript writes it, else "".
Cellule texteDuChamp(const Json& enregistrement, std::string_view champ);
// `a` + `separateur` + `b` of two stored fields as the page joined them (texteAffiche).
std::string joint(const Json& enregistrement, std::string_view a, std::string_view separateur,
                  std::string_view b);

}  // namespace nivoka
