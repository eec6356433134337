#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "stockage/index_listes.h"
#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;

// The water register's derived table `index_eau`: the pond, day and hour of each reading, and the values
// its judgement reads.
extern const IndexListe kIndexEau;

// Per pond id ("" for readings without one): how many readings it has and the latest of them (greatest
// date, then hour; the first stored wins a tie), read from the derived table without parsing a record.
// Nothing when the register is unreadable.
struct RelevesDuBassin {
  int nombre = 0;
  long long rang = 0;  // the latest reading's place in the register
  std::string date;    // the latest reading's day, "" when it is not a text
  Json mesures;        // the latest reading's judged values that hold a finite number, by stored key
};
std::unordered_map<std::string, RelevesDuBassin> derniersReleves(const Magasin& magasin);

// The readings at these places of the register, parsed, in the same order.
Json relevesAuxRangs(const Magasin& magasin, const std::vector<long long>& rangs);

// The readings of one pond, latest first (same order), parsed.
Json relevesDuBassin(const Magasin& magasin, std::string_view bassinId);

}  // namespace nivoka
