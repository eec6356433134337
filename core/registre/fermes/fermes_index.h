#pragma once

#include <string>
#include <vector>

#include "stockage/index_listes.h"

namespace nivoka {

class Magasin;

// The farm register's derived table `index_fermes`.
extern const IndexListe kIndexFermes;

// A farm (a record with a text id) as other screens name it, without parsing its record: its code and
// name as they are shown, and its name lower-cased as a search compares it.
struct FermeLue {
  std::string id, code, nom, nomRecherche;
};

// In list order; nothing when the register does not read as a list.
std::vector<FermeLue> lireFermes(const Magasin& magasin);

}  // namespace nivoka
