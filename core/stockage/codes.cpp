/*
 * Draws the next code of a list: each record's code is turned into text, a number is read from its
 * digits, and the largest number plus one is written after the prefix. The two generators differ
 * only in the digit reader handed to suivant.
 */
#include "stockage/codes.h"

#include <algorithm>
#include <cmath>

#include "stockage/nombres.h"

namespace nivoka {

namespace {

// A numeric code is written out first, so 3 counts as "3"; other types count as no code.
std::string texteDuCode(const Json& enregistrement) {
  if (!enregistrement.is_object() || !enregistrement.contains("code")) return "";
  const Json& code = enregistrement["code"];
  if (code.is_string()) return code.get<std::string>();
  if (code.is_number()) return nombreJs(code.get<double>());
  return "";
}

bool estChiffre(char c) { return c >= '0' && c <= '9'; }

// "LOT-12B" ends in a letter, so the text read is empty and counts 0.
double chiffresDeFin(const std::string& code) {
  size_t debut = code.size();
  while (debut > 0 && estChiffre(code[debut - 1])) --debut;
  return nombreJsDe(Json(code.substr(debut)));
}

double tousLesChiffres(const std::string& code) {
  std::string chiffres;
  std::copy_if(code.begin(), code.end(), std::back_inserter(chiffres), estChiffre);
  return nombreJsDe(Json(chiffres));
}

// Starting from 0 makes an empty list, or a value that is not a list, give 0001.
std::string suivant(const Json& enregistrements, std::string_view prefixe,
                    double (*numero)(const std::string&)) {
  double plusGrand = 0;
  if (enregistrements.is_array()) {
    for (const auto& enregistrement : enregistrements) {
      plusGrand = std::max(plusGrand, numero(texteDuCode(enregistrement)));
    }
  }
  return codeApres(plusGrand, prefixe);
}

}  // namespace

double numeroDeFin(const Json& enregistrement) { return chiffresDeFin(texteDuCode(enregistrement)); }

double numeroDeTousLesChiffres(const Json& enregistrement) {
  return tousLesChiffres(texteDuCode(enregistrement));
}

std::string codeApres(double plusGrand, std::string_view prefixe) {
  std::string nombre = nombreJs(plusGrand + 1);
  // 12 gives "0013"; 9999 gives "10000", left unpadded.
  if (nombre.size() < 4) nombre.insert(0, 4 - nombre.size(), '0');
  return std::string(prefixe) + "-" + nombre;
}

std::string codeSuivant(const Json& enregistrements, std::string_view prefixe) {
  return suivant(enregistrements, prefixe, chiffresDeFin);
}

std::string codeSuivantChiffres(const Json& enregistrements, std::string_view prefixe) {
  return suivant(enregistrements, prefixe, tousLesChiffres);
}

}  // namespace nivoka
