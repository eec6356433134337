#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;
struct LotLu;

// What the harvest form offers: farmers, kinds, products with their proposed unit, units; the batches with
// their live figures that rows name; and the values a new form starts from. Farms and batches are
// searched a page at a time (production.options).
class ChoixRecolte {
 public:
  // The lists are the screen's own reads; `lots` the running batches and those its rows name, in list
  // order. The batch figures are computed here, once per batch.
  ChoixRecolte(const Magasin& magasin, const Json& pisciculteurs, const Json& fermes,
               const std::vector<LotLu>& lots);

  // The batch as the form offers it; null when the batch is not among `lots`.
  Json lot(std::string_view lotId) const;

  // The first farmer who has a farm and his first farm (else the first farmer and no farm), a partial
  // harvest of fresh fish on `aujourdhui`.
  Json modele(const std::string& aujourdhui) const;

  Json versJson() const;

 private:
  const Json& pisciculteurs_;
  const Json& fermes_;
  std::unordered_map<std::string, Json> parLot_;
};

class DonneesLots;

// A batch as the form offers it, "LOT-0001 · Bassin nord (650 poissons)", with its farm and what the
// form shows once it is chosen (the fish left, a summary).
Json optionLotRecolte(const LotLu& lot, const DonneesLots& donnees);

// The edit form of a stored harvest: every field of `modele` (the new form's values) as the harvest
// stores it, as a text; what it does not store keeps the new form's value.
Json formulaireRecolte(const Json& recolte, const Json& modele);

}  // namespace nivoka
