#pragma once

#include <string>

#include "api/options.h"
#include "api/table_commandes.h"

namespace nivoka {

class Magasin;

// A page of the farms (those of one farmer when `pisciculteurId` is given) as options
// {valeur, libelle, pisciculteurId}, searched in their code and name, with how many match in all.
Json pageFermes(const Magasin& magasin, const DemandeOptions& demande,
                const std::string& pisciculteurId = {});

// The first farm's id in list order, "" without one: a form's default farm.
std::string premiereFerme(const Magasin& magasin);

// fermes.options: a page of the farms a form offers (every farm, or the farm of `valeur`), searched in
// their code and name, as "FRM-0001 · Ferme piscicole de Say".
Json optionsFermes(Contexte& contexte, const Json& arguments);

}  // namespace nivoka
