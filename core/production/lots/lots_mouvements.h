#pragma once

#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;

// What happens to a batch after its stocking: moves, end and deletion.

// lots.destinations {id, recherche, page, valeur}: the current pond's name and a page of the active ponds
// it may move to as options (those in their drying period shown but not selectable), with today's date.
Json destinationsTransfert(Contexte& contexte, const Json& arguments);

// lots.transferer {id, versBassinId, date, motif}: moves a running batch; the pond left starts its
// drying period on that date.
Json transfererLot(Contexte& contexte, const Json& arguments);

// lots.cloturer {id, issue, date, motif}: ends a running batch as "Perdu" or "Récolté"; the reason is
// appended to its observations.
Json cloturerLot(Contexte& contexte, const Json& arguments);

// lots.supprimer {id}: removes a batch that no health record, sampling, ration, harvest or sale names.
Json supprimerLot(Contexte& contexte, const Json& arguments);

}  // namespace nivoka
