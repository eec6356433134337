/*
 * Filters a JSON file byte by byte so that a strict reader accepts lone surrogate escapes, then
 * turns the parsed texts back. Only string contents change: a lone surrogate becomes a mark and a
 * private-use character, and a genuine U+FDD0 becomes two marks, so the two cases stay distinct.
 * Bytes come from `lire`, which serves those put back before the file block, and `suivant` empties
 * `sortie_` before it reads on. Texts from the reader have to go through `retablirSurrogats`,
 * which undoes both replacements.
 */
#include "sauvegarde/surrogats.h"

#include <cstdint>
#include <optional>

namespace nivoka {

namespace {

constexpr unsigned kMarque = 0xFDD0;
constexpr unsigned kPremierPrive = 0xE000;  // U+E000 + (surrogate − U+D800)

std::string echappement(unsigned unite) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string texte = "\\u";
  for (int decalage = 12; decalage >= 0; decalage -= 4) texte.push_back(kHex[(unite >> decalage) & 0xF]);
  return texte;
}

// Exactly four digits or nothing, so an escape cut short by the end of the file is passed on
// unchanged.
std::optional<unsigned> hex4(const std::string& texte) {
  if (texte.size() != 4) return std::nullopt;
  unsigned valeur = 0;
  for (char c : texte) {
    valeur <<= 4;
    if (c >= '0' && c <= '9')
      valeur |= static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f')
      valeur |= static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      valeur |= static_cast<unsigned>(c - 'A' + 10);
    else
      return std::nullopt;
  }
  return valeur;
}

bool estHaut(unsigned unite) { return unite >= 0xD800 && unite <= 0xDBFF; }
bool estBas(unsigned unite) { return unite >= 0xDC00 && unite <= 0xDFFF; }

}  // namespace

int FluxSansSurrogatsIsoles::lire() {
  if (!remis_.empty()) {
    const char c = remis_.front();
    remis_.pop_front();
    // Without the cast a byte FF could come out as -1 and be taken for EOF.
    return static_cast<unsigned char>(c);
  }
  if (position_ == taille_) {
    taille_ = std::fread(tampon_.data(), 1, tampon_.size(), fichier_);
    position_ = 0;
    if (taille_ == 0) return EOF;
  }
  return static_cast<unsigned char>(tampon_[position_++]);
}

int FluxSansSurrogatsIsoles::suivant() {
  while (sortie_.empty()) {
    const int c = lire();
    if (c == EOF) return EOF;
    if (!dansTexte_) {
      if (c == '"') dansTexte_ = true;
      return c;
    }
    if (c == '"') {
      dansTexte_ = false;
      return c;
    }
    // The escape is consumed whole, so the quote in \" does not end the string.
    if (c == '\\') {
      traiterEchappement();
      continue;
    }
    // U+FDD0 written as itself is doubled, so that it never reads as the mark.
    if (c == 0xEF) {
      const int b = lire();
      const int d = b == 0xB7 ? lire() : EOF;
      if (b == 0xB7 && d == 0x90) {
        emettre(echappement(kMarque) + echappement(kMarque));
        continue;
      }
      // Put back last byte first, so that they are read again in file order; either may be a quote
      // or a backslash that needs its own handling.
      if (d != EOF) remis_.push_front(static_cast<char>(d));
      if (b != EOF) remis_.push_front(static_cast<char>(b));
    }
    return c;
  }
  const char c = sortie_.front();
  sortie_.pop_front();
  return static_cast<unsigned char>(c);
}

void FluxSansSurrogatsIsoles::traiterEchappement() {
  const int n = lire();
  if (n != 'u') {
    sortie_.push_back('\\');
    if (n != EOF) sortie_.push_back(static_cast<char>(n));
    return;
  }
  std::string chiffres;
  for (int i = 0; i < 4; ++i) {
    const int h = lire();
    if (h == EOF) break;
    chiffres.push_back(static_cast<char>(h));
  }
  const auto unite = hex4(chiffres);
  if (!unite || !(estHaut(*unite) || estBas(*unite) || *unite == kMarque)) {
    // Left for the reader to accept or refuse.
    emettre("\\u" + chiffres);
    return;
  }
  if (*unite == kMarque) return emettre(echappement(kMarque) + echappement(kMarque));
  if (estHaut(*unite)) {
    // A pair stays as it is; the bytes read ahead to see it are looked at again otherwise.
    std::string suite;
    for (int i = 0; i < 6; ++i) {
      const int x = lire();
      if (x == EOF) break;
      suite.push_back(static_cast<char>(x));
    }
    const auto bas =
        suite.size() == 6 && suite[0] == '\\' && suite[1] == 'u' ? hex4(suite.substr(2)) : std::nullopt;
    if (bas && estBas(*bas)) return emettre("\\u" + chiffres + suite);
    remis_.insert(remis_.begin(), suite.begin(), suite.end());
  }
  emettre(echappement(kMarque) + echappement(kPremierPrive + (*unite - 0xD800)));
}

std::string retablirSurrogats(std::string texte) {
  // U+FDD0 is EF B7 90; U+E000–U+E7FF are EE 80 80 to EE 9F BF.
  if (texte.find("\xEF\xB7\x90") == std::string::npos) return texte;
  std::string sortie;
  sortie.reserve(texte.size());
  for (size_t i = 0; i < texte.size();) {
    // The length test covers the reads up to i + 5 below; a mark too near the end is copied as it
    // is.
    if (texte.compare(i, 3, "\xEF\xB7\x90") == 0 && i + 6 <= texte.size()) {
      if (texte.compare(i + 3, 3, "\xEF\xB7\x90") == 0) {
        sortie.append("\xEF\xB7\x90");
        i += 6;
        continue;
      }
      const auto octet = [&](size_t k) { return static_cast<unsigned char>(texte[k]); };
      if (octet(i + 3) == 0xEE && octet(i + 4) >= 0x80 && octet(i + 4) <= 0x9F) {
        // EE 90 80 decodes to E400, which gives back DC00, written as ED B0 80.
        const unsigned prive = 0xE000 | ((octet(i + 4) & 0x3F) << 6) | (octet(i + 5) & 0x3F);
        const unsigned unite = 0xD800 + (prive - kPremierPrive);
        sortie.push_back(static_cast<char>(0xE0 | (unite >> 12)));
        sortie.push_back(static_cast<char>(0x80 | ((unite >> 6) & 0x3F)));
        sortie.push_back(static_cast<char>(0x80 | (unite & 0x3F)));
        i += 6;
        continue;
      }
    }
    sortie.push_back(texte[i]);
    ++i;
  }
  return sortie;
}

}  // namespace nivoka
