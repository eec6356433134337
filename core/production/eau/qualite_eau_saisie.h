#pragma once

#include <string>

#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;
struct ParametreEau;

// What a reading's parameter that is not a number gets: "pH : valeur invalide.".
std::string mesureInvalide(const ParametreEau& parametre);

// eau.enregistrer {releve: {bassinId, date, heure, temperature, oxygene, ph, ammoniac, nitrites,
// transparence, renouvellement, observations}}: records a reading, first in the list, and answers its
// judgement with the pond's species.
Json enregistrerReleveEau(Contexte& contexte, const Json& arguments);

// eau.supprimer {id}
Json supprimerReleveEau(Contexte& contexte, const Json& arguments);

}  // namespace nivoka
