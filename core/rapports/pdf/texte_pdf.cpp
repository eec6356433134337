/*
 * Turns UTF-8 text into code points the report's fonts can draw, then measures it, cuts it into
 * lines and encodes it back to UTF-8. Preparation by texteWinAnsi comes first: the measuring
 * functions ask Polices for the width of whatever character they receive, and couperLignes splits
 * on plain space and LF alone. Widths add up in thousandths of the font size and become points
 * once multiplied by the size. Nothing is kept between calls, so the caller passes the same weight
 * to prepare and to measure.
 */
#include "rapports/pdf/texte_pdf.h"

#include <utf8proc.h>

#include <algorithm>

namespace nivoka {

namespace {

// The next character of a UTF-8 text; an invalid sequence gives U+FFFD and moves one byte on.
char32_t lireCaractere(std::string_view texte, std::size_t& i) {
  // Callers keep i below the text's size, so there is at least one byte to read; zero or a
  // negative count means no character was decoded.
  utf8proc_int32_t c = 0;
  const utf8proc_ssize_t lus = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(texte.data() + i),
                                                static_cast<utf8proc_ssize_t>(texte.size() - i), &c);
  if (lus <= 0) {
    ++i;
    return 0xFFFD;
  }
  i += static_cast<std::size_t>(lus);
  return static_cast<char32_t>(c);
}

}  // namespace

std::u32string texteWinAnsi(std::string_view texte, const Polices* polices, Graisse graisse) {
  std::u32string sortie;
  // The byte count is enough room: no branch writes more characters than the bytes it consumed,
  // the three of "EUR" or "..." replacing a three-byte sequence.
  sortie.reserve(texte.size());
  std::size_t i = 0;
  while (i < texte.size()) {
    const char32_t c = lireCaractere(texte, i);
    switch (c) {
      case U'\u00A0':
      case U'\u202F':
        sortie += U' ';
        continue;
      case U'\u2018':
      case U'\u2019':
        sortie += U'\'';
        continue;
      case U'\u201C':
      case U'\u201D':
        sortie += U'"';
        continue;
      case U'\u2013':
      case U'\u2014':
        sortie += U'-';
        continue;
      case U'\u2026':
        sortie += U"...";
        continue;
      case U'\u20AC':
        sortie += U"EUR";
        continue;
      case U'\u0153':
        sortie += U"oe";
        continue;
      case U'\u0152':
        sortie += U"OE";
        continue;
      case U'\n':
        sortie += U'\n';
        continue;
      case U'\r':
        // i is already past the CR here, so the LF is swallowed with it and "a\r\nb" gives "a\nb".
        // A CR on its own goes on to the font test below.
        if (i < texte.size() && texte[i] == '\n') {
          ++i;
          sortie += U'\n';
          continue;
        }
        break;
      default:
        break;
    }
    if (dansHelvetica(c) || (polices && polices->aLeCaractere(c, graisse))) {
      sortie += c;
    } else {
      sortie += U'?';
    }
  }
  return sortie;
}

// A std::string converts to both a string_view and a Cellule, so without this overload such a call
// would be ambiguous.
std::u32string texteWinAnsi(const std::string& texte, const Polices* polices, Graisse graisse) {
  return texteWinAnsi(std::string_view(texte), polices, graisse);
}

std::u32string texteWinAnsi(const Cellule& cellule, const Polices* polices, Graisse graisse) {
  return texteWinAnsi(std::string_view(texteCellule(cellule)), polices, graisse);
}

double largeurTexte(std::u32string_view texte, Graisse graisse, double taille, const Polices& polices) {
  double milliemes = 0;
  for (char32_t c : texte) milliemes += polices.largeur(c, graisse);
  // Widths adding up to 1500 at size 12 give 1500 * 12 / 1000 = 18 points.
  return milliemes * taille / 1000.0;
}

std::vector<std::u32string> couperLignes(std::u32string_view texte, Graisse graisse, double largeur,
                                         double taille, const Polices& polices) {
  std::vector<std::u32string> lignes;
  // Converting the limit once avoids scaling each width: 180 points at size 9 is 20000
  // thousandths.
  const double limite = largeur * 1000.0 / taille;  // in thousandths of the size
  const double espace = polices.largeur(U' ', graisse);
  std::size_t debut = 0;
  while (true) {
    // find gives npos after the last LF, which min brings back to the text's end. An empty text
    // thus yields one empty line, and "a\n" yields "a" and an empty line.
    const std::size_t fin = std::min(texte.find(U'\n', debut), texte.size());
    const std::u32string_view paragraphe = texte.substr(debut, fin - debut);
    std::u32string ligne;
    double chasse = 0;
    std::size_t i = 0;
    while (i < paragraphe.size()) {
      // Spaces are skipped here and one is put back between words, so runs of spaces collapse and
      // those at a line's ends vanish.
      if (paragraphe[i] == U' ') {
        ++i;
        continue;
      }
      std::size_t j = i;
      double mot = 0;
      while (j < paragraphe.size() && paragraphe[j] != U' ') mot += polices.largeur(paragraphe[j++], graisse);
      const std::u32string_view texteMot = paragraphe.substr(i, j - i);
      i = j;
      const double avecMot = ligne.empty() ? mot : chasse + espace + mot;
      if (avecMot <= limite) {
        if (!ligne.empty()) ligne += U' ';
        ligne += texteMot;
        chasse = avecMot;
        continue;
      }
      if (!ligne.empty()) {
        lignes.push_back(std::move(ligne));
        // A moved-from string has an unspecified value, so it is cleared before being filled
        // again.
        ligne.clear();
        chasse = 0;
      }
      // Also copies a word that fits alone on the fresh line. With a limit of 1000 and characters
      // of 400, "abcde" becomes "ab", "cd" and "e", and "e" stays current so the next word may
      // join it.
      for (char32_t c : texteMot) {
        const double w = polices.largeur(c, graisse);
        // The emptiness test lets a character wider than the limit take a line by itself instead
        // of pushing an empty line before it.
        if (!ligne.empty() && chasse + w > limite) {
          lignes.push_back(std::move(ligne));
          ligne.clear();
          chasse = 0;
        }
        ligne += c;
        chasse += w;
      }
    }
    lignes.push_back(std::move(ligne));
    if (fin >= texte.size()) break;
    debut = fin + 1;
  }
  return lignes;
}

// The lead byte carries the length and the top bits, the following bytes six bits each: U+00E9
// gives 0xC3 0xA9.
std::string versUtf8(std::u32string_view texte) {
  std::string sortie;
  for (char32_t c : texte) {
    if (c < 0x80) {
      sortie += static_cast<char>(c);
    } else if (c < 0x800) {
      sortie += static_cast<char>(0xC0 | (c >> 6));
      sortie += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      sortie += static_cast<char>(0xE0 | (c >> 12));
      sortie += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      sortie += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      sortie += static_cast<char>(0xF0 | (c >> 18));
      sortie += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      sortie += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      sortie += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return sortie;
}

}  // namespace nivoka
