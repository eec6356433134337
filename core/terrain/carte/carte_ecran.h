#pragma once

#include "api/arguments.h"
#include "stockage/json_texte.h"
#include "terrain/carte/vue_carte.h"

namespace nivoka {

class Magasin;

// carte.vue: everything the "Carte SIG" screen shows for the view state the page holds (zoom, pan,
// view kind, focus, selected pond, active pack, overlays, layer switches, locality search): the
// drawing of the view, the cards, the tables and the texts.
Json vueCarteSig(Magasin& magasin, const Json& etat);
Signature argumentsVueCarte();

// A pond's GPS position when both texts read as finite numbers within range.
bool positionDuBassin(const Json& bassin, PositionBassin& position);

}  // namespace nivoka
