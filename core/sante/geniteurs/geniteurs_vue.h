#pragma once

#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;

// geniteurs.lire {recherche, espece, statut}: the "Géniteurs" screen in one answer: the figure cards,
// the rows the filters keep (stored order, each with its edit form), the filters, the defaults and
// short lists of the card form.
Json lireGeniteurs(Contexte& contexte, const Json& arguments);

// geniteurs.options {champ}: a page of the active ponds the card form offers ("BAS-0001 · Étang nord"),
// or with champ "fermeId" of the farms, searched.
Json optionsGeniteurs(Contexte& contexte, const Json& arguments);

}  // namespace nivoka
