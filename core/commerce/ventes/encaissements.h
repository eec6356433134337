#pragma once

#include <optional>
#include <string>

#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;

// The payment journal: one object {paiement, operation} under `journalEncaissement`. A payment made now
// lands with its income entry in one transaction and leaves no journal behind, but data restored from
// another computer may hold one, interrupted after any of its writes.

inline constexpr const char* kJournalEncaissementInvalide =
    "Journal d'encaissement invalide : intervention requise";
inline constexpr const char* kRegistreInvalide = "Registre invalide : reprise interrompue";

// Completes the pending payment, if any: stores the payment and its income entry that are not stored yet
// (each known by its `id`), then removes the journal. Running it again adds nothing. Answers the French
// error when it had to stop; nothing more is written then and the journal stays, which keeps new
// payments refused.
std::optional<std::string> rejouerJournalEncaissement(Contexte& contexte);

// The start-up task around it: the sentence the shell shows when the replay stopped.
std::optional<std::string> repriseEncaissementAuDemarrage(Contexte& contexte);

// The valid stored payments (encaissementValide), in stored order, after the replay; an empty list when
// the replay stopped or the stored list cannot be read.
Json lireEncaissements(Contexte& contexte);

}  // namespace nivoka
