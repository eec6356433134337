#pragma once

#include <string>

#include "stockage/json_texte.h"

namespace nivoka {

class TableCommandes;

// s / e × 100 as French text with at most two decimals and " %", where e and s are the batch's typed input
// and output quantities (blanks removed, decimal comma; an empty text reads 0); "—" unless e > 0 and
// s ≥ 0.
std::string rendementTransformation(const Json& lot);

// transformation.lister, transformation.enregistrer, transformation.supprimer, transformation.rendement
void enregistrerCommandesTransformation(TableCommandes& table);

}  // namespace nivoka
