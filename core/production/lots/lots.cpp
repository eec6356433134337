/*
 * Answers questions about a batch's status, moves and ponds from its JSON record. The pond and
 * date lookups both go through transfertsDe, so a missing or malformed list counts as no move.
 */
#include "production/lots/lots.h"

#include "production/indicateurs/donnees_lots.h"
#include "stockage/saisie.h"

namespace nivoka {

bool estEnCours(const Json& lot) { return champTexte(lot, "statut") == kLotEnCours; }

const Json& transfertsDe(const Json& lot) {
  // Static, so the returned reference outlives the call.
  static const Json kAucun = Json::array();
  if (!lot.is_object()) return kAucun;
  auto transferts = lot.find("transferts");
  return transferts != lot.end() && transferts->is_array() ? *transferts : kAucun;
}

std::string bassinInitial(const Json& lot) {
  const Json& transferts = transfertsDe(lot);
  return transferts.empty() ? champTexte(lot, "bassinId") : champTexte(transferts.front(), "deBassinId");
}

std::string dateEntreeBassinActuel(const Json& lot) {
  const Json& transferts = transfertsDe(lot);
  return transferts.empty() ? champTexte(lot, "dateEmpoissonnement") : champTexte(transferts.back(), "date");
}

}  // namespace nivoka
