#pragma once

#include <string>
#include <vector>

#include "stockage/index_listes.h"

namespace nivoka {

class Magasin;

// The health register's derived table `index_sante`: what the batch figures read (lot_id, realise_lot,
// nb_morts, fin_attente) and what the health screen filters, sums and searches on, so that the screen
// parses only the records it shows.
extern const IndexListe kIndexSante;

// The latest done date of each of those reminder keys (type, target kind, target) over the register.
std::vector<std::pair<std::string, std::string>> dernieresRealisations(const Magasin& magasin,
                                                                       const std::vector<std::string>& cles);

}  // namespace nivoka
