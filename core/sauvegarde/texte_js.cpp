/*
 * Writes stored texts as JSON string contents and compares them by UTF-16 units. Both jobs walk
 * the text through parcourir, which decodes with lirePoint and joins neighbouring surrogate
 * halves, so a character stored as two halves is written like the same character stored in four
 * bytes. No state is kept between calls; output is appended to the caller's string.
 */
#include "sauvegarde/texte_js.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace nivoka {

namespace {

constexpr char32_t kRemplacement = 0xFFFD;

// One UTF-16 unit or one character read from the stored bytes; surrogates come alone.
struct Lu {
  char32_t point;
  size_t longueur;
};

// Needs i < texte.size(). Overlong forms and values above U+10FFFF are refused, but surrogates are
// let through: ED B0 80 gives 0xDC00 with length 3.
Lu lirePoint(std::string_view texte, size_t i) {
  const auto octet = [&](size_t k) { return static_cast<unsigned char>(texte[k]); };
  const unsigned char c = octet(i);
  if (c < 0x80) return {c, 1};
  const auto suite = [&](size_t k) { return k < texte.size() && (octet(k) & 0xC0) == 0x80; };
  if (c >= 0xC2 && c <= 0xDF && suite(i + 1))
    return {static_cast<char32_t>(((c & 0x1F) << 6) | (octet(i + 1) & 0x3F)), 2};
  if (c >= 0xE0 && c <= 0xEF && suite(i + 1) && suite(i + 2)) {
    const char32_t point = ((c & 0x0F) << 12) | ((octet(i + 1) & 0x3F) << 6) | (octet(i + 2) & 0x3F);
    if (point >= 0x800) return {point, 3};
  }
  if (c >= 0xF0 && c <= 0xF4 && suite(i + 1) && suite(i + 2) && suite(i + 3)) {
    const char32_t point = ((c & 0x07) << 18) | ((octet(i + 1) & 0x3F) << 12) | ((octet(i + 2) & 0x3F) << 6) |
                           (octet(i + 3) & 0x3F);
    if (point >= 0x10000 && point <= 0x10FFFF) return {point, 4};
  }
  // Skipping a single byte lets reading resume at the next possible lead byte and keeps the loop
  // in parcourir advancing; a refused E0 80 80 thus gives three replacements.
  return {kRemplacement, 1};
}

bool estHaut(char32_t point) { return point >= 0xD800 && point <= 0xDBFF; }
bool estBas(char32_t point) { return point >= 0xDC00 && point <= 0xDFFF; }

// The characters of the text, a pair of stored surrogates joined; a lone one stays a surrogate.
template <class Recevoir>
void parcourir(std::string_view texte, Recevoir&& recevoir) {
  for (size_t i = 0; i < texte.size();) {
    Lu lu = lirePoint(texte, i);
    // A high half not followed by a low one consumes only itself, so high, high, low comes out as
    // one lone surrogate and one character.
    if (estHaut(lu.point) && i + lu.longueur < texte.size()) {
      const Lu suivant = lirePoint(texte, i + lu.longueur);
      if (estBas(suivant.point)) {
        // D83D then DC1F: 0x10000 + (0x3D << 10) + 0x1F = 0x1F41F.
        recevoir(0x10000 + ((lu.point - 0xD800) << 10) + (suivant.point - 0xDC00));
        i += lu.longueur + suivant.longueur;
        continue;
      }
    }
    recevoir(lu.point);
    i += lu.longueur;
  }
}

void ajouterEchappe(std::string& sortie, char32_t unite) {
  static constexpr char kHex[] = "0123456789abcdef";
  sortie += "\\u";
  for (int decalage = 12; decalage >= 0; decalage -= 4) sortie.push_back(kHex[(unite >> decalage) & 0xF]);
}

std::vector<char16_t> unitesUtf16(std::string_view texte) {
  std::vector<char16_t> unites;
  parcourir(texte, [&](char32_t point) {
    if (point >= 0x10000) {
      // The inverse of the joining in parcourir: 0x1F41F less 0x10000 is 0xF41F, whose upper bits
      // give D83D and lower ten DC1F.
      unites.push_back(static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10)));
      unites.push_back(static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF)));
    } else {
      unites.push_back(static_cast<char16_t>(point));
    }
  });
  return unites;
}

}  // namespace

void ajouterUtf8(std::string& sortie, char32_t point) {
  if (point < 0x80) {
    sortie.push_back(static_cast<char>(point));
  } else if (point < 0x800) {
    sortie.push_back(static_cast<char>(0xC0 | (point >> 6)));
    sortie.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  } else if (point < 0x10000) {
    sortie.push_back(static_cast<char>(0xE0 | (point >> 12)));
    sortie.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
    sortie.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  } else {
    sortie.push_back(static_cast<char>(0xF0 | (point >> 18)));
    sortie.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
    sortie.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
    sortie.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  }
}

void ajouterTexteJs(std::string& sortie, std::string_view texte) {
  sortie.push_back('"');
  ajouterContenuJs(sortie, texte);
  sortie.push_back('"');
}

void ajouterContenuJs(std::string& sortie, std::string_view texte) {
  parcourir(texte, [&](char32_t point) {
    switch (point) {
      case '"':
        sortie += "\\\"";
        return;
      case '\\':
        sortie += "\\\\";
        return;
      case '\b':
        sortie += "\\b";
        return;
      case '\t':
        sortie += "\\t";
        return;
      case '\n':
        sortie += "\\n";
        return;
      case '\f':
        sortie += "\\f";
        return;
      case '\r':
        sortie += "\\r";
        return;
      default:
        break;
    }
    // Pairs were joined before this point, so a surrogate seen here stands alone and has no valid
    // UTF-8 form.
    if (point < 0x20 || estHaut(point) || estBas(point)) return ajouterEchappe(sortie, point);
    ajouterUtf8(sortie, point);
  });
}

bool avantEnUtf16(std::string_view a, std::string_view b) {
  // Byte order is UTF-16 order except between U+E000–U+FFFF and the characters above U+FFFF.
  const bool simple = [&] {
    for (std::string_view texte : {a, b}) {
      for (unsigned char c : texte) {
        // 0xEE is the lead byte of U+E000; one byte this high in either text is enough to leave
        // the plain byte comparison.
        if (c >= 0xEE) return false;
      }
    }
    return true;
  }();
  if (simple) return a < b;
  // U+1F41F against U+FFFD: bytes put F0 after EF, yet the units put D83D before FFFD.
  const auto ua = unitesUtf16(a);
  const auto ub = unitesUtf16(b);
  return std::lexicographical_compare(ua.begin(), ua.end(), ub.begin(), ub.end());
}

}  // namespace nivoka
