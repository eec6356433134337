#pragma once

#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;

// echantillonnages.enregistrer {echantillonnage: {lotId, date, nbPeses, poidsTotal, tailleMoyenne,
// observations}}: records a weighing, first in the list, with its computed mean weight.
Json enregistrerEchantillonnage(Contexte& contexte, const Json& arguments);

// echantillonnages.supprimer {id}
Json supprimerEchantillonnage(Contexte& contexte, const Json& arguments);

// echantillonnages.apercu {lotId, nbPeses, poidsTotal}: "Poids moyen calculé" of the values being typed.
Json apercuEchantillonnage(Contexte& contexte, const Json& arguments);

}  // namespace nivoka
