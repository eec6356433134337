#pragma once

#include <string>
#include <string_view>

#include "stockage/json_texte.h"

namespace nivoka {

class TableCommandes;

// The code after the largest number that removing "PREFIX-" from each stored code leaves (read as the
// page's Number() read it; a code that gives no finite number counts for nothing), padded to four digits.
std::string codeSuivantParPrefixe(const Json& elements, std::string_view prefixe);

// equipements.lister, equipements.enregistrer, equipements.planifierMaintenance
void enregistrerCommandesEquipements(TableCommandes& table);

}  // namespace nivoka
