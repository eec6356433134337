#pragma once

#include "api/arguments.h"
#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;

// sante.enregistrer {id, intervention:{type, statut, date, cible, lotId, geniteurId, nbMorts, motif,
//   produit, dose, voie, veterinaire, cout, delaiAttenteJours, prochainRappel, observations},
//   comptabiliser} → {intervention, message}
// Records a new intervention (empty `id`) or edits one. A new done record with a cost, `comptabiliser`
// set, first books the expense in Finances within the same transaction: when the register write is
// then refused, the expense goes with the rollback.
Json enregistrerIntervention(Contexte& contexte, const Json& arguments);
Signature argumentsEnregistrerIntervention();

}  // namespace nivoka
