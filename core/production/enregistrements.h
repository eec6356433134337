#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;

// What the pond and batch modules share about reading their collections and their forms.

// A collection of ponds or batches as these modules read it.
struct EnregistrementsLus {
  Json lignes = Json::array();    // every stored element in its place, written back untouched by a change
  Json utilises = Json::array();  // the records with a text `nom`: the only ones shown and used
  bool illisible = false;         // the stored text is not a list: it is never overwritten
};
EnregistrementsLus lireEnregistrements(const Magasin& magasin, std::string_view collection);

// A used record: its `nom` is a text (the others are kept in their place, never shown).
bool aUnNom(const Json& enregistrement);

// The used record (text `nom`) of that `id` among the stored objects; nullptr when none.
Json* enregistrementParId(Json& lignes, std::string_view id);
const Json* enregistrementParId(const Json& lignes, std::string_view id);

// The same read from the store without reading the collection: the record of that `id` found through
// its derived table, when it is used; nullopt when none (or when the stored list is unreadable).
std::optional<Json> enregistrementStocke(const Magasin& magasin, std::string_view collection,
                                         std::string_view id);

// Said when a record names a farm that is not stored.
inline constexpr const char* kFermeInconnue = "Ferme inconnue.";

// The farm of a record placed in that pond (a batch, a breeder, the batch of a purchase or a hatching):
// the pond brings its farm when it has one, else the record keeps `choisie`. "" when there is neither, or
// when the farm chosen is not stored.
std::string fermeApportee(const Magasin& magasin, const Json* bassin, std::string_view choisie);

// The farm of a batch as its pond brings it: the farm of the pond it is in, else its own `fermeId`.
std::string fermeDuLot(const Magasin& magasin, const Json& lot);

// The farms as a form offers them: a first choice with the empty value, then "FRM-0001 · Ferme de Say".
Json choixFermes(const Json& fermes, std::string_view premierChoix);

}  // namespace nivoka
