#pragma once

#include "stockage/index_listes.h"

namespace nivoka {

// The stock register's derived tables: items by category, with their quantity (read leniently, 0 when it
// is not a number) and whether they are at their alert threshold (`estAuSeuil`), so that a category's
// counts and pages never read every item, and with its product name;
extern const IndexListe kIndexArticles;

// movements by item (`index_mouvements.stock_id`), so that an item's history and the counts per item never
// read the whole journal.
extern const IndexListe kIndexMouvements;

}  // namespace nivoka
