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

// The pieces of both generators, for lists that keep each record's number beside it: the number a
// record's code gives to each generator, and the code that follows the largest number.
double numeroDeFin(const Json& enregistrement);
double numeroDeTousLesChiffres(const Json& enregistrement);
std::string codeApres(double plusGrand, std::string_view prefixe);

}  // namespace nivoka
