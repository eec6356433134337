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

 private:
  Magasin& magasin_;
  HorlogeSysteme horloge_;
};

}  // namespace nivoka::generation
