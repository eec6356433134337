/*
 * Cuts the text of a JSON list into the texts of its elements without parsing them, by following
 * quotes and nesting so that only separators at the list's own level count.
 * parcourirElementsDeListe works on a whole text, while DecoupeurListe keeps its state between
 * calls and takes the text in successive pieces. In both, the callback receives an element without
 * surrounding blanks and may stop the walk. With pieces, terminer is asked after the last ajouter,
 * to learn whether the list was closed.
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
  parcourirHorsTextes(reste, [&](const char& c) {
    if (c == '[' || c == '{') {
      ++profondeur;
    } else if ((c == ']' || c == '}') && profondeur > 0) {
      // Brackets are counted, not paired by kind; a mismatch is left to the caller's parser. In
      // `{"a":[1,2]},3]` the inner comma is at depth 2, so the element ends at offset 11.
      --profondeur;
    } else if ((c == ',' || c == ']' || c == '}') && profondeur == 0) {
      // The position comes from the character's address, so `c` must stay a reference into
      // `reste`, not a copy.
      fin = debut + static_cast<size_t>(&c - reste.data());
      return false;
    }
    return true;
  });
  return fin;
}

}  // namespace

bool parcourirElementsDeListe(std::string_view texte, const std::function<bool(std::string_view)>& element) {
  constexpr std::string_view kMarqueOrdre = "\xEF\xBB\xBF";
  if (texte.substr(0, kMarqueOrdre.size()) == kMarqueOrdre) texte.remove_prefix(kMarqueOrdre.size());
  size_t i = apresBlancs(texte, 0);
  if (i >= texte.size() || texte[i] != '[') return false;
  i = apresBlancs(texte, i + 1);
  // Handled before the loop, which refuses an empty element and would turn down "[]".
  if (i < texte.size() && texte[i] == ']') return apresBlancs(texte, i + 1) == texte.size();
  while (i < texte.size()) {
    const size_t fin = finElement(texte, i);
    if (fin >= texte.size()) return false;
    size_t dernier = fin;
    while (dernier > i && estBlancJson(texte[dernier - 1])) --dernier;
    if (dernier == i || !element(texte.substr(i, dernier - i))) return false;
    if (texte[fin] == ']') return apresBlancs(texte, fin + 1) == texte.size();
    // A '}' at the list's own level closes nothing.
    if (texte[fin] != ',') return false;
    i = apresBlancs(texte, fin + 1);
  }
  return false;
}

}  // namespace nivoka

namespace nivoka {

bool DecoupeurListe::ajouter(std::string_view morceau) {
  for (std::size_t i = 0; i < morceau.size(); ++i) {
    // Inside a text of an element, the bytes up to a quote or a backslash are taken at once.
    if (etat_ == Etat::Element && dansTexte_ && !echappe_) {
      // An escaped character does not come this way: octet must see it to clear `echappe_`, even
      // when a piece ended just after the backslash.
      const std::size_t fin = morceau.find_first_of("\"\\", i);
      const std::size_t jusqua = fin == std::string_view::npos ? morceau.size() : fin;
      courant_.append(morceau.substr(i, jusqua - i));
      i = jusqua;
      if (i == morceau.size()) break;
    }
    if (!octet(morceau[i])) {
      // The state stays refused, so bytes given later are refused too.
      etat_ = Etat::Refuse;
      return false;
    }
  }
  return true;
}

bool DecoupeurListe::terminer() { return etat_ == Etat::Apres; }

bool DecoupeurListe::finirElement(char c) {
  std::size_t fin = courant_.size();
  while (fin > 0 && estBlancJson(courant_[fin - 1])) --fin;
  // Blanks before an element are counted in octet and those after it here; either makes compacte()
  // false.
  blancs_ += courant_.size() - fin;
  if (fin == 0) return false;
  courant_.resize(fin);
  // The view points into `courant_`, cleared just after, so the callback must copy what it wants
  // to keep.
  if (!element_(courant_)) return false;
  courant_.clear();
  etat_ = c == ']' ? Etat::Apres : Etat::AvantElement;
  return true;
}

bool DecoupeurListe::octet(char c) {
  constexpr std::string_view kMarqueOrdre = "\xEF\xBB\xBF";
  switch (etat_) {
    case Etat::Debut:
      // The two counters are equal only while nothing but mark bytes has come, so a mark after a
      // blank is refused.
      if (marque_ < kMarqueOrdre.size() && c == kMarqueOrdre[marque_] && blancs_ == marque_) {
        ++marque_;
        ++blancs_;
        return true;
      }
      if (marque_ > 0 && marque_ < kMarqueOrdre.size()) return false;
      if (estBlancJson(c)) {
        ++blancs_;
        return true;
      }
      if (c != '[') return false;
      etat_ = Etat::AvantPremier;
      return true;
    case Etat::AvantPremier:
    case Etat::AvantElement:
      if (estBlancJson(c)) {
        ++blancs_;
        return true;
      }
      // Accepted only right after '['. After a comma, ']' goes on as an empty element, which
      // finirElement refuses: "[1,]" is not a list.
      if (c == ']' && etat_ == Etat::AvantPremier) {
        etat_ = Etat::Apres;
        return true;
      }
      // Leaves the switch with the same byte, which is the first of the element and is handled
      // below.
      etat_ = Etat::Element;
      break;
    case Etat::Apres:
      ++blancs_;
      return estBlancJson(c);
    case Etat::Refuse:
      return false;
    case Etat::Element:
      break;
  }
  if (dansTexte_) {
    if (echappe_) {
      echappe_ = false;
    } else if (c == '\\') {
      echappe_ = true;
    } else if (c == '"') {
      dansTexte_ = false;
    }
  } else if (c == '"') {
    dansTexte_ = true;
  } else if (c == '[' || c == '{') {
    ++profondeur_;
  } else if ((c == ']' || c == '}') && profondeur_ > 0) {
    --profondeur_;
  } else if ((c == ',' || c == ']' || c == '}') && profondeur_ == 0) {
    // The separator returns here and is not added to the element.
    return c != '}' && finirElement(c);
  }
  courant_.push_back(c);
  return true;
}

}  // namespace nivoka
