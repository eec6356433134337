#pragma once

#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;

// echantillonnages.lister {recherche}: the "Échantillonnages & croissance" screen in one answer: one row
// per running batch with its samplings, live figures, growth and estimated harvest, the four cards and
// the warning over the rows the search keeps, and the sampling form's defaults.
Json listerEchantillonnages(Contexte& contexte, const Json& arguments);

// echantillonnages.options: a page of the batches the sampling form offers (the running ones), searched.
Json optionsEchantillonnages(Contexte& contexte, const Json& arguments);

// echantillonnages.courbe {lotId}: the growth curve of a batch (stocking, then each sampling, in grams)
// and its samplings, latest first.
Json courbeEchantillonnages(Contexte& contexte, const Json& arguments);

}  // namespace nivoka
