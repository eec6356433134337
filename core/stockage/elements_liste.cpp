/*
 * Walks the top level of a JSON list and hands each element to the callback as a view into the
 * caller's text, without copying. finElement finds the delimiter that ends an element; the main
 * loop trims the blanks, calls back, then lets that delimiter decide whether to go on or finish.
 */
#include "stockage/elements_liste.h"

#include "stockage/json_parcours.h"

namespace nivoka {

namespace {

bool estBlancJson(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

size_t apresBlancs(std::string_view texte, size_t i) {
  while (i < texte.size() && estBlancJson(texte[i])) ++i;
  return i;
}

// Where the element starting at `debut` ends: the first ',' or ']' outside texts and nested values;
// texte.size() when the list is not closed.
size_t finElement(std::string_view texte, size_t debut) {
  const std::string_view reste = texte.substr(debut);
  int profondeur = 0;
  size_t fin = texte.size();
  // In {"a":[1,2]},3 the depth goes 1, 2, 1, 0, so the inner comma is skipped and the one before 3
  // ends the element. Bracket kinds are not matched against each other.
  parcourirHorsTextes(reste, [&](const char& c) {
    if (c == '[' || c == '{') {
      ++profondeur;
    } else if ((c == ']' || c == '}') && profondeur > 0) {
      --profondeur;
    } else if ((c == ',' || c == ']' || c == '}') && profondeur == 0) {
      // The character is received by reference, so its address gives its position; a copy would
      // break this subtraction.
      fin = debut + static_cast<size_t>(&c - reste.data());
      return false;
    }
    return true;
  });
  return fin;
}

}  // namespace

// Elements may already have been delivered when this returns false: "[1,,2]" hands over "1" first.
bool parcourirElementsDeListe(std::string_view texte, const std::function<bool(std::string_view)>& element) {
  constexpr std::string_view kMarqueOrdre = "\xEF\xBB\xBF";
  if (texte.substr(0, kMarqueOrdre.size()) == kMarqueOrdre) texte.remove_prefix(kMarqueOrdre.size());
  size_t i = apresBlancs(texte, 0);
  if (i >= texte.size() || texte[i] != '[') return false;
  i = apresBlancs(texte, i + 1);
  // The empty list is settled here because the loop refuses an empty element.
  if (i < texte.size() && texte[i] == ']') return apresBlancs(texte, i + 1) == texte.size();
  while (i < texte.size()) {
    const size_t fin = finElement(texte, i);
    if (fin >= texte.size()) return false;
    size_t dernier = fin;
    while (dernier > i && estBlancJson(texte[dernier - 1])) --dernier;
    if (dernier == i || !element(texte.substr(i, dernier - i))) return false;
    if (texte[fin] == ']') return apresBlancs(texte, fin + 1) == texte.size();
    // What remains is a stray '}', as in "[1}2]".
    if (texte[fin] != ',') return false;
    i = apresBlancs(texte, fin + 1);
  }
  return false;
}

}  // namespace nivoka
