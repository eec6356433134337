#pragma once

#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;

// eau.lister {}: the "Qualité de l’eau" screen in one answer: one row per active pond with its latest
// reading, judgement and state (most urgent first), the four cards, the form's defaults and hints.
Json listerQualiteEau(Contexte& contexte, const Json& arguments);

// eau.options: a page of the ponds the reading form offers (the active ones, with the species they
// hold), searched.
Json optionsQualiteEau(Contexte& contexte, const Json& arguments);

// eau.historique {bassinId}: a pond's readings, latest first, with its oxygen and temperature curves.
Json historiqueEau(Contexte& contexte, const Json& arguments);

}  // namespace nivoka
