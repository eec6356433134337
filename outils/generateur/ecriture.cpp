#include "ecriture.h"

#include <stdexcept>
#include <string>

#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/magasin.h"

namespace nivoka::generation {

namespace {

constexpr size_t kParPaquet = 20'000;

std::string_view cleOuErreur(std::string_view collection) {
  auto cle = cleDe(collection);
  if (!cle) throw std::invalid_argument("collection inconnue : " + std::string(collection));
  return *cle;
}

}  // namespace

long EcritureGeneree::ecrireCreations(std::string_view collection, Json creations) {
  const size_t nombre = creations.size();
  return ecrireChronologique(collection, nombre, [&](size_t i) { return std::move(creations[i]); });
}

long EcritureGeneree::ecrireChronologique(std::string_view collection, size_t nombre,
                                          const std::function<Json(size_t)>& enregistrement) {
  const std::string_view cle = cleOuErreur(collection);
  // One transaction per part: a transaction of millions of rows makes every page read search a huge
  // write-ahead log. A generation stopped halfway is thrown away by whoever reads its folder.
  auto valider = [&](auto&& ecrire) {
    Transaction transaction(magasin_);
    if (!ecrire()) throw std::runtime_error("écriture refusée : " + magasin_.derniereErreur());
    if (!transaction.valider()) throw std::runtime_error("validation refusée : " + magasin_.derniereErreur());
  };
  valider([&] { return ecrireCollection(magasin_, horloge_, cle, Json::array()); });
  Json paquet = Json::array();
  for (size_t fait = 0; fait < nombre; ++fait) {
    paquet.push_back(enregistrement(nombre - 1 - fait));
    if (paquet.size() == kParPaquet || fait + 1 == nombre) {
      valider([&] { return ajouterEnQueue(magasin_, cle, paquet); });
      paquet = Json::array();
    }
  }
  return static_cast<long>(nombre);
}

}  // namespace nivoka::generation
