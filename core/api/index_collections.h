#pragma once

#include <vector>

#include "stockage/index_listes.h"

namespace nivoka {

// The derived table of every list of the storage key table: a module's own (its columns) or one with
// the common columns only (id, objet, lisible), which still finds a record by id and tells a list with a
// broken row.
std::vector<const IndexListe*> indexDesCollections();

}  // namespace nivoka
