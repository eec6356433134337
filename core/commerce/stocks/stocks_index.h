#pragma once

#include "stockage/index_listes.h"

namespace nivoka {

// The stock register's derived tables: movements by item (`index_mouvements.stock_id`), so that an
// item's history and the counts per item never read the whole journal.
extern const IndexListe kIndexMouvements;

}  // namespace nivoka
