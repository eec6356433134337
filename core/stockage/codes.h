#pragma once

#include <string>
#include <string_view>

#include "stockage/json_texte.h"

namespace nivoka {

// PREFIX-0001 style codes, one more than the highest already used, padded to at least four digits.
// codeSuivant reads the digits at the very end of each code; codeSuivantChiffres reads all the digits
// of the code together, wherever they stand. A record without code counts 0.
std::string codeSuivant(const Json& enregistrements, std::string_view prefixe);
std::string codeSuivantChiffres(const Json& enregistrements, std::string_view prefixe);

}  // namespace nivoka
