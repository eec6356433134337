/*
 * Folds UTF-8 texts for list searches, name comparison and French ordering. Texts are decoded
 * point by point by `parcourirPoints`, then lower-cased with utf8proc. Names and the first level
 * of the ordering also go through `decompose`, which splits accents off so that they can be
 * dropped; searches do not, so "etang" does not find "Étang".
 */
#include "stockage/texte_fr.h"

#include <utf8proc.h>

namespace nivoka {

namespace {

// The result is a view into `texte`. Only ASCII blanks are trimmed: a no-break space stays.
std::string_view sansEspacesAutour(std::string_view texte) {
  auto espace = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  };
  while (!texte.empty() && espace(texte.front())) texte.remove_prefix(1);
  while (!texte.empty() && espace(texte.back())) texte.remove_suffix(1);
  return texte;
}

// Hands each code point of a UTF-8 text to `recevoir`; invalid bytes come as U+FFFD.
template <class Recevoir>
void parcourirPoints(std::string_view texte, Recevoir&& recevoir) {
  const auto* octets = reinterpret_cast<const utf8proc_uint8_t*>(texte.data());
  utf8proc_ssize_t reste = static_cast<utf8proc_ssize_t>(texte.size());
  while (reste > 0) {
    utf8proc_int32_t point = 0;
    utf8proc_ssize_t lus = utf8proc_iterate(octets, reste, &point);
    // Moving on by one byte keeps the loop going on bad input: in "Niam\xE9y" the byte E9 gives
    // one U+FFFD and the "y" after it is still read.
    if (lus <= 0) {
      point = 0xFFFD;
      lus = 1;
    }
    recevoir(point);
    octets += lus;
    reste -= lus;
  }
}

// The code points of a UTF-8 text, decomposed (NFD).
std::u32string decompose(std::string_view texte) {
  std::u32string points;
  parcourirPoints(texte, [&](utf8proc_int32_t point) {
    utf8proc_int32_t decompose[8];
    int ignore = 0;
    const utf8proc_ssize_t n = utf8proc_decompose_char(point, decompose, 8, UTF8PROC_DECOMPOSE, &ignore);
    // utf8proc answers the size it needs, which may exceed the buffer; the point is then kept
    // whole. Normally "é" becomes "e" and U+0301.
    if (n <= 0 || n > 8) {
      points.push_back(static_cast<char32_t>(point));
    } else {
      for (utf8proc_ssize_t i = 0; i < n; ++i) points.push_back(static_cast<char32_t>(decompose[i]));
    }
  });
  return points;
}

// The range takes in the cedilla, U+0327, so "ç" is reduced to "c" as well.
bool estAccent(char32_t point) { return point >= 0x300 && point <= 0x36F; }

void ajouterUtf8(std::string& texte, char32_t point) {
  utf8proc_uint8_t encode[4];
  const utf8proc_ssize_t ecrits = utf8proc_encode_char(static_cast<utf8proc_int32_t>(point), encode);
  texte.append(reinterpret_cast<const char*>(encode), static_cast<size_t>(ecrits));
}

// The letters without accents and lower-cased: what a French list compares first.
std::string sansAccentsMinuscules(std::string_view texte) {
  std::string resultat;
  for (char32_t point : decompose(texte)) {
    if (!estAccent(point)) ajouterUtf8(resultat, static_cast<char32_t>(utf8proc_tolower(point)));
  }
  return resultat;
}

}  // namespace

std::string formeNormale(std::string_view texte) {
  std::string resultat;
  // A blank is only remembered, and written when a letter follows. That trims both ends and
  // shortens runs: "L’ Île" gives "l ile".
  bool espace = false;
  for (char32_t point : decompose(texte)) {
    if (estAccent(point)) continue;
    // Must come before the blank test, so that an apostrophe joins the run of blanks around it.
    if (point == U'\u2019' || point == U'\'') point = U' ';
    if (utf8proc_category(static_cast<utf8proc_int32_t>(point)) == UTF8PROC_CATEGORY_ZS || point == U'\t' ||
        point == U'\n' || point == U'\r' || point == U'\f' || point == U'\v') {
      espace = true;
      continue;
    }
    if (espace && !resultat.empty()) resultat.push_back(' ');
    espace = false;
    ajouterUtf8(resultat, static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(point))));
  }
  return resultat;
}

bool avantEnFrancais(std::string_view a, std::string_view b) {
  // "cote" and "côte" tie here and are parted by the next line; "Cote" and "cote" tie twice and
  // are parted by their bytes, capital first. Equal texts give false, as a sort requires.
  if (const int c = sansAccentsMinuscules(a).compare(sansAccentsMinuscules(b)); c != 0) return c < 0;
  if (const int c = minusculesFr(a).compare(minusculesFr(b)); c != 0) return c < 0;
  return a < b;
}

std::string minusculesFr(std::string_view texte) {
  std::string resultat;
  resultat.reserve(texte.size());
  parcourirPoints(texte, [&](utf8proc_int32_t point) {
    ajouterUtf8(resultat, static_cast<char32_t>(point == 0xFFFD ? point : utf8proc_tolower(point)));
  });
  return resultat;
}

std::string requeteRecherche(std::string_view requete) { return minusculesFr(sansEspacesAutour(requete)); }

// Compares bytes without folding: both sides must already have gone through `minusculesFr`.
bool contientRecherche(std::string_view jointEnMinuscules, std::string_view cherche) {
  return cherche.empty() || jointEnMinuscules.find(cherche) != std::string_view::npos;
}

bool correspondRecherche(std::string_view requete, const std::vector<std::string>& champs) {
  const std::string cherche = minusculesFr(sansEspacesAutour(requete));
  if (cherche.empty()) return true;
  std::string joint;
  for (size_t i = 0; i < champs.size(); ++i) {
    // The joining space lets one query span two fields: "étang nord" finds "Étang" followed by
    // "Nord".
    if (i > 0) joint.push_back(' ');
    joint += champs[i];
  }
  return minusculesFr(joint).find(cherche) != std::string::npos;
}

}  // namespace nivoka
