/*
 * Stores generated records newest first, whatever order they come in. The public methods map a
 * stored rank to a record and hand that mapping to `ecrire`, which empties the collection and then
 * appends the records in packets. Any refused write or commit throws, so a failure stops the
 * generation.
 */
#include "ecriture.h"

#include <functional>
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

// One transaction per part: a transaction of millions of rows makes every page read search a huge
// write-ahead log. A generation stopped halfway is thrown away by whoever reads its folder.
void valider(Magasin& magasin, const std::function<bool()>& ecrire) {
  Transaction transaction(magasin);
  if (!ecrire()) throw std::runtime_error("écriture refusée : " + magasin.derniereErreur());
  if (!transaction.valider()) throw std::runtime_error("validation refusée : " + magasin.derniereErreur());
}

}  // namespace

long EcritureGeneree::ecrireCreations(std::string_view collection, Json creations) {
  const size_t nombre = creations.size();
  // Moves each element out, which holds because `ecrire` asks for each rank once.
  return ecrireChronologique(collection, nombre, [&](size_t i) { return std::move(creations[i]); });
}

long EcritureGeneree::ecrireChronologique(std::string_view collection, size_t nombre,
                                          const std::function<Json(size_t)>& enregistrement) {
  // Rank 0 is the last record created: with 5 records, ranks 0 to 4 ask for indexes 4 to 0.
  // Callbacks that draw random values therefore draw them for the newest record first.
  return ecrire(collection, nombre, [&](size_t rang) { return enregistrement(nombre - 1 - rang); });
}

long EcritureGeneree::ecrireDansLOrdre(std::string_view collection, Json elements) {
  return ecrire(collection, elements.size(), [&](size_t rang) { return std::move(elements[rang]); });
}

void EcritureGeneree::ecrireTexte(std::string_view cle, std::string_view texte) {
  valider(magasin_, [&] { return magasin_.ecrire(cle, texte); });
}

long EcritureGeneree::ecrire(std::string_view collection, size_t nombre,
                             const std::function<Json(size_t)>& element) {
  const std::string_view cle = cleOuErreur(collection);
  // Starts from an empty list, so the appends never mix with earlier records and a collection of
  // zero records still exists.
  valider(magasin_, [&] { return ecrireCollection(magasin_, horloge_, cle, Json::array()); });
  Json paquet = Json::array();
  for (size_t rang = 0; rang < nombre; ++rang) {
    paquet.push_back(element(rang));
    // The last rank flushes the incomplete packet: 45,000 records go out as 20,000, 20,000 and
    // 5,000.
    if (paquet.size() == kParPaquet || rang + 1 == nombre) {
      valider(magasin_, [&] { return ajouterEnQueue(magasin_, cle, paquet); });
      paquet = Json::array();
    }
  }
  return static_cast<long>(nombre);
}

}  // namespace nivoka::generation
