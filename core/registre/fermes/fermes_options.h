#pragma once

#include "api/table_commandes.h"

namespace nivoka {

// fermes.options: a page of the farms a form offers (every farm, or the farm of `valeur`), searched in
// their code and name, as "FRM-0001 · Ferme piscicole de Say".
Json optionsFermes(Contexte& contexte, const Json& arguments);

}  // namespace nivoka
