#pragma once

#include <string>
#include <unordered_map>

#include "stockage/index_listes.h"
#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;

// The water register's derived table `index_eau`: the pond, day and hour of each reading.
extern const IndexListe kIndexEau;

// Per pond id ("" for readings without one): how many readings it has and the latest of them (greatest
// date, then hour; the first stored wins a tie), parsed. Nothing when the register is unreadable.
struct RelevesDuBassin {
  int nombre = 0;
  Json dernier;
};
std::unordered_map<std::string, RelevesDuBassin> derniersReleves(const Magasin& magasin);

// The readings of one pond, latest first (same order), parsed.
Json relevesDuBassin(const Magasin& magasin, std::string_view bassinId);

}  // namespace nivoka
