/*
 * Answers questions about the water readings of each pond without parsing the whole register. Each
 * query works on the derived table `index_eau` and yields only ranks; the records at those ranks
 * are then read from the stored list and parsed. Both public functions first check that the list
 * is readable and otherwise return an empty result.
 */
#include "production/eau/eau_index.h"

#include <array>
#include <vector>

#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"

namespace nivoka {

namespace {

using Sorte = ColonneDerivee::Sorte;

// Date and hour are compared as text, which gives the order of time for forms such as "2024-03-09"
// and "06:30", where the larger unit comes first and the widths are fixed.
constexpr std::array<ColonneDerivee, 3> kColonnes = {{
    {"bassin_id", Sorte::Texte, "bassinId"},
    {"date", Sorte::Texte, "date"},
    {"heure", Sorte::Texte, "heure"},
}};
// The second covers the count of each pond's readings, read without the rows.
constexpr std::array<std::string_view, 2> kRequetes = {"bassin_id, date, heure",
                                                       "bassin_id, objet, id, date, heure"};

// Readings as the screens count them: records with a text id.
constexpr const char* kReleves = "objet = 1 AND id IS NOT NULL";

bool illisible(const Magasin& magasin) { return listeIllisible(magasin, *cleDe("eau")); }

}  // namespace

const IndexListe kIndexEau{"eau", "index_eau", kColonnes, kRequetes};

std::unordered_map<std::string, RelevesDuBassin> derniersReleves(const Magasin& magasin) {
  std::unordered_map<std::string, RelevesDuBassin> parBassin;
  if (illisible(magasin)) return parBassin;
  // The inner query runs for each pond group and picks one rank. Its filter must match the outer
  // one, or the latest reading could be a record the count leaves out.
  Lecture lecture(magasin,
                  std::string("SELECT bassin_id, count(*), (SELECT j.rang FROM index_eau j WHERE"
                              " j.bassin_id = i.bassin_id AND j.") +
                      kReleves +
                      " ORDER BY j.date DESC, j.heure DESC, j.rang LIMIT 1) FROM index_eau i WHERE i." +
                      kReleves + " GROUP BY bassin_id");
  // Filled in step: `bassins[i]` and `rangs[i]` come from the same result row, which lets the
  // parsed records be handed back to their ponds by position.
  std::vector<std::string> bassins;
  std::vector<long long> rangs;
  while (lecture.suivante()) {
    bassins.emplace_back(lecture.texte(0));
    parBassin[bassins.back()].nombre = static_cast<int>(lecture.entier(1));
    rangs.push_back(lecture.entier(2));
  }
  Json derniers = lireElementsAuxRangs(magasin, *cleDe("eau"), rangs);
  for (size_t i = 0; i < bassins.size(); ++i) parBassin[bassins[i]].dernier = std::move(derniers[i]);
  return parBassin;
}

Json relevesDuBassin(const Magasin& magasin, std::string_view bassinId) {
  if (illisible(magasin)) return Json::array();
  // The rank closes the sort, so readings with equal date and hour keep a fixed order, the first
  // stored in front.
  Lecture lecture(magasin, std::string("SELECT rang FROM index_eau WHERE bassin_id = ?1 AND ") + kReleves +
                               " ORDER BY date DESC, heure DESC, rang");
  lecture.lier(1, bassinId);
  std::vector<long long> rangs;
  while (lecture.suivante()) rangs.push_back(lecture.entier(0));
  return lireElementsAuxRangs(magasin, *cleDe("eau"), rangs);
}

}  // namespace nivoka
