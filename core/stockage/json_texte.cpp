/*
 * Writes JSON values as JavaScript would and reads JSON texts with a bound on their nesting. The
 * writer walks the value recursively, sending texts through UTF-8 checks and escapes and floating
 * numbers through nombreJs. The reader counts brackets first and hands the text to the parser only
 * when the depth is within kProfondeurMaxJson, which also bounds the recursion of the writer for
 * values read here.
 */
#include "stockage/json_texte.h"

#include "stockage/json_parcours.h"
#include "stockage/nombres.h"

#include <cmath>
#include <cstdlib>

namespace nivoka {

namespace {

// Length of the valid UTF-8 sequence starting at `i`, or 0 when the bytes there are not valid UTF-8.
size_t longueurUtf8(std::string_view texte, size_t i) {
  // As unsigned, since a plain char may be signed and a byte such as 0xC3 would then compare as
  // negative.
  const auto octet = [&](size_t k) { return static_cast<unsigned char>(texte[k]); };
  const unsigned char premier = octet(i);
  size_t longueur = 0;
  unsigned minimum = 0;
  unsigned point = 0;
  // C0 and C1 could only start an overlong form and F5 upward would pass U+10FFFF, so none of them
  // is accepted as a first byte.
  if (premier >= 0xC2 && premier <= 0xDF) {
    longueur = 2, minimum = 0x80, point = premier & 0x1F;
  } else if (premier >= 0xE0 && premier <= 0xEF) {
    longueur = 3, minimum = 0x800, point = premier & 0x0F;
  } else if (premier >= 0xF0 && premier <= 0xF4) {
    longueur = 4, minimum = 0x10000, point = premier & 0x07;
  } else {
    return 0;
  }
  if (i + longueur > texte.size()) return 0;
  for (size_t k = 1; k < longueur; ++k) {
    if ((octet(i + k) & 0xC0) != 0x80) return 0;
    point = (point << 6) | (octet(i + k) & 0x3F);
  }
  const bool substitut = point >= 0xD800 && point <= 0xDFFF;
  // `minimum` refuses overlong forms: E0 80 80 decodes to 0, below 0x800. Surrogates have no valid
  // UTF-8 form of their own.
  return (point < minimum || point > 0x10FFFF || substitut) ? 0 : longueur;
}

// Escapes as JSON.stringify does; bytes that are not UTF-8 become U+FFFD.
void ecrireChaine(std::string_view texte, std::string& sortie) {
  static constexpr char kHex[] = "0123456789abcdef";
  sortie.push_back('"');
  for (size_t i = 0; i < texte.size();) {
    const auto c = static_cast<unsigned char>(texte[i]);
    if (c >= 0x80) {
      const size_t longueur = longueurUtf8(texte, i);
      if (longueur == 0) {
        // One byte is skipped, not a whole sequence: a cut sequence E2 82 gives two replacement
        // characters, and a valid character right after a bad byte is kept.
        sortie += "\xEF\xBF\xBD";
        ++i;
      } else {
        sortie.append(texte.substr(i, longueur));
        i += longueur;
      }
      continue;
    }
    ++i;
    switch (c) {
      case '"':
        sortie += "\\\"";
        break;
      case '\\':
        sortie += "\\\\";
        break;
      case '\b':
        sortie += "\\b";
        break;
      case '\f':
        sortie += "\\f";
        break;
      case '\n':
        sortie += "\\n";
        break;
      case '\r':
        sortie += "\\r";
        break;
      case '\t':
        sortie += "\\t";
        break;
      default:
        if (c < 0x20) {
          sortie += "\\u00";
          sortie.push_back(kHex[c >> 4]);
          sortie.push_back(kHex[c & 0xF]);
        } else {
          sortie.push_back(static_cast<char>(c));
        }
    }
  }
  sortie.push_back('"');
}

void ecrire(const Json& valeur, std::string& sortie) {
  switch (valeur.type()) {
    case Json::value_t::object: {
      sortie.push_back('{');
      bool premier = true;
      for (const auto& [cle, element] : valeur.items()) {
        // Skipped before the comma is written, so that no empty place is left between two fields.
        if (element.is_discarded()) continue;
        if (!premier) sortie.push_back(',');
        premier = false;
        ecrireChaine(cle, sortie);
        sortie.push_back(':');
        ecrire(element, sortie);
      }
      sortie.push_back('}');
      return;
    }
    case Json::value_t::array: {
      sortie.push_back('[');
      bool premier = true;
      for (const auto& element : valeur) {
        if (!premier) sortie.push_back(',');
        premier = false;
        ecrire(element, sortie);
      }
      sortie.push_back(']');
      return;
    }
    case Json::value_t::string:
      ecrireChaine(valeur.get_ref<const std::string&>(), sortie);
      return;
    case Json::value_t::number_float:
      sortie += nombreJs(valeur.get<double>());
      return;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::boolean:
    case Json::value_t::null:
      sortie += valeur.dump();
      return;
    default:
      // Binary and discarded values have no JSON form; null keeps the places of an array's other
      // elements.
      sortie += "null";
      return;
  }
}

}  // namespace

std::string nombreJs(double valeur) {
  if (std::isnan(valeur) || std::isinf(valeur)) return "null";
  // Also catches -0, which compares equal to 0 and is written without its sign.
  if (valeur == 0) return "0";
  std::string signe = valeur < 0 ? "-" : "";
  // The value is 0.chiffres times 10 to the power n: 123.456 gives "123456" and n = 3.
  const auto [chiffres, n] = chiffresCourts(std::fabs(valeur));
  const int k = static_cast<int>(chiffres.size());
  // Whole numbers up to 21 digits: 1e20 gives "1" and n = 21, so 20 zeros follow.
  if (k <= n && n <= 21) return signe + chiffres + std::string(n - k, '0');
  if (0 < n && n <= 21) return signe + chiffres.substr(0, n) + "." + chiffres.substr(n);
  // 0.000001 gives "1" and n = -5, so five zeros follow the point; 1e-7 has n = -6 and goes on to
  // the exponent form.
  if (-6 < n && n <= 0) return signe + "0." + std::string(-n, '0') + chiffres;
  // The exponent form has one digit before the point, hence n - 1: 1.5e-10 has n = -9 and e = -10.
  const int e = n - 1;
  std::string exposant = (e < 0 ? "-" : "+") + std::to_string(std::abs(e));
  if (k == 1) return signe + chiffres + "e" + exposant;
  return signe + chiffres.substr(0, 1) + "." + chiffres.substr(1) + "e" + exposant;
}

std::string versTexteJson(const Json& valeur) {
  std::string sortie;
  ecrire(valeur, sortie);
  return sortie;
}

bool imbricationAcceptable(std::string_view texte) {
  int profondeur = 0;
  return parcourirHorsTextes(texte, [&](char c) {
    // The 64th open level passes and the 65th stops the walk.
    if (c == '[' || c == '{') return ++profondeur <= kProfondeurMaxJson;
    if (c == ']' || c == '}') --profondeur;
    return true;
  });
}

std::optional<Json> lireJson(std::string_view texte) {
  if (!imbricationAcceptable(texte)) return std::nullopt;
  // The last argument turns exceptions off: a syntax error comes back as a discarded value.
  Json valeur = Json::parse(texte.begin(), texte.end(), nullptr, false);
  if (valeur.is_discarded()) return std::nullopt;
  return valeur;
}

}  // namespace nivoka
