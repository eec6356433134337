#pragma once

#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;

// production.lister {recherche}: the "Récoltes" screen in one answer: the figure cards over every
// harvest, the rows the search keeps with their texts, stock state and edit form.
Json listerRecoltes(Contexte& contexte, const Json& arguments);

// production.choix: the harvest form's short lists (farmers, kinds, products, units) and values, asked
// when it opens.
Json choixRecoltes(Contexte& contexte, const Json& arguments);

// production.options {champ, pisciculteurId, fermeId}: a page of the running batches the harvest form
// offers (those of the farm when given), or with champ "fermeId" of the farms (the farmer's when given).
Json optionsRecoltes(Contexte& contexte, const Json& arguments);

// production.apercu {typePeche, lotId, produit, dateProduction}: the withdrawal warning of the values
// being typed, "" when the fish may be sold.
Json apercuRecolte(Contexte& contexte, const Json& arguments);

}  // namespace nivoka
