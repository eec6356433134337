#pragma once

#include <optional>
#include <string>

namespace nivoka {

struct Contexte;

// The pending-operation journal of a harvest entered into stock: one object {posting, stock, movement}
// under the key `productionJournal`. Entries made now land in one transaction and leave none behind, but
// data restored from an older backup may still hold one, interrupted after any of its writes.

// Completes the pending entry, if any: adds the stock item, the movement and the posting that are not
// stored yet (each known by its `id`, the posting by its harvest), then removes the journal. Running it
// again adds nothing. Answers the French error when it had to stop; nothing more is then written and the
// journal stays, which keeps new stock entries refused.
std::optional<std::string> reprendreJournalProduction(Contexte& contexte);

// The start-up task around it: the sentence the shell shows when the replay stopped.
std::optional<std::string> repriseProductionAuDemarrage(Contexte& contexte);

}  // namespace nivoka
