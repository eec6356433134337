#pragma once

#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;

// reproduction.lire {filtre}: the "Écloserie" screen in one answer: the figure cards, the expected
// hatchings of the week, the incubation delays line, the rows the filter keeps (in-progress first, then
// newest laying date), each with the defaults of its hatching and batch forms, and the forms' choices.
Json lireEcloserie(Contexte& contexte, const Json& arguments);

// reproduction.options: a page of the active ponds a fry batch may go into, with their state, searched.
Json optionsEcloserie(Contexte& contexte, const Json& arguments);

// reproduction.calculs {femelleId, datePonte, ponteId, issue, nbLarves, nbAlevins}: the read-only lines
// of the three forms for the values being typed: expected hatching, hatching rate, larval survival
// (null where the form shows none).
Json calculsEcloserie(Contexte& contexte, const Json& arguments);

}  // namespace nivoka
