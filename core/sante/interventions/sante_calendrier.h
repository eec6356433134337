#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;

// The health calendar, from the register's derived table: reminders of done records not followed up,
// late or due from today to today + 15 days, earliest first (stored order on a same day), then planned
// records, earliest date first. Counted over the whole register; only a page of rows is read.
struct PageCalendrier {
  Json rappels = Json::array();     // the page's reminders
  std::vector<bool> enRetard;       // for each of them, whether it is late
  Json planifiees = Json::array();  // then the page's planned records
  size_t nombreRappels = 0;         // every reminder the calendar holds
  size_t nombreEnRetard = 0;        // of them, the late ones
  size_t nombrePlanifiees = 0;      // every planned record
};

// The first `limite` rows of the calendar (reminders first).
PageCalendrier lireCalendrier(const Magasin& magasin, const std::string& aujourdhui, size_t limite);

}  // namespace nivoka
