#pragma once

#include <string>
#include <string_view>

#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;

// The line under last year's harvests: "évolution +25.0 %", the change from last year's kg to this year's in
// % written with one decimal and a decimal point as the page's toFixed(1) wrote it (rounding the number's
// exact binary value, half away from zero), "+" before a change of zero or more; "Ajoutez des données sur
// deux années" when last year's kg is 0.
std::string evolutionAnnuelle(double anneePrecedente, double anneeCourante);

// The four cards of "Comparaison annuelle" ({libelle, valeur, detail}) for the year of `aujourdhui`
// (YYYY-MM-DD) and the year before: kg harvested other than fry, fish stocked, deaths recorded whatever
// their target, each summed in SQL over the records whose date begins with the year.
Json comparaisonAnnuelle(const Magasin& magasin, std::string_view aujourdhui);

}  // namespace nivoka
