#pragma once

#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;

// sante.lire {recherche, type}: the "Santé & mortalités" screen in one answer: the figure cards, the
// week's mortality per running batch, the health calendar (reminders then planned interventions, each
// with what its button does), the withdrawal warning, the register rows the filters keep (newest first,
// each with its edit form and deletion texts) and the defaults of its three buttons.
Json lireSante(Contexte& contexte, const Json& arguments);

// sante.choix: the form's lists and active breeders, asked when it opens.
Json choixSante(Contexte& contexte, const Json& arguments);

// sante.options: a page of the running batches the form offers, with their live count, searched.
Json optionsSante(Contexte& contexte, const Json& arguments);

}  // namespace nivoka
