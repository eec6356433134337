#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "stockage/horloge.h"
#include "stockage/json_texte.h"

namespace nivoka {
class Magasin;
}

namespace nivoka::generation {

// Writes generated collections through the store, newest record first as every list is kept, a part at
// a time so that millions of records are never held at once, each collection in its own transaction.
class EcritureGeneree {
 public:
  explicit EcritureGeneree(Magasin& magasin) : magasin_(magasin) {}

  // `creations` in the order the records were created.
  long ecrireCreations(std::string_view collection, Json creations);
  // `enregistrement(i)` builds the i-th of `nombre` records in the order they were created.
  long ecrireChronologique(std::string_view collection, size_t nombre,
                           const std::function<Json(size_t)>& enregistrement);
  // `elements` in their stored order, first one first: the registers that append their new records.
  long ecrireDansLOrdre(std::string_view collection, Json elements);
  // A key that holds a bare text (the backup bookkeeping).
  void ecrireTexte(std::string_view cle, std::string_view texte);

 private:
  // `element(k)` is the k-th record as stored.
  long ecrire(std::string_view collection, size_t nombre, const std::function<Json(size_t)>& element);

  Magasin& magasin_;
  HorlogeSysteme horloge_;
};

}  // namespace nivoka::generation
