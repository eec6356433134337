#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace nivoka {

// The elements of a JSON list text, one at a time, without building the list: `element` receives the
// text of each element (blanks around it removed), in order, and stops the walk by answering false.
// A long stored list is derived, converted or checked this way in the memory of one element.
//
// False when the walk was stopped, or when the text is not a list: anything but blanks around the
// brackets, an empty element ("[1,,2]", "[1,]") or an unclosed text. The elements themselves are not
// checked here: the caller parses each one and stops on the first it cannot read. A UTF-8 byte-order
// mark before the list is skipped, as the JSON reader skips it.
bool parcourirElementsDeListe(std::string_view texte, const std::function<bool(std::string_view)>& element);

}  // namespace nivoka

namespace nivoka {

// The same walk over a text given in pieces (a stored list read from a backup file): `element` receives
// each element's text once it is whole, so only one element is held at a time.
class DecoupeurListe {
 public:
  explicit DecoupeurListe(std::function<bool(std::string_view)> element) : element_(std::move(element)) {}

  // False once the text is known not to be a list, or `element` stopped the walk.
  bool ajouter(std::string_view morceau);
  // Whether the whole text was a list (the walk not stopped).
  bool terminer();

  // Written compactly ("[e1,e2]", nothing around the elements), so that rows read back its exact bytes.
  bool compacte() const { return blancs_ == 0; }

 private:
  enum class Etat { Debut, AvantPremier, AvantElement, Element, Apres, Refuse };
  bool octet(char c);
  bool finirElement(char c);

  std::function<bool(std::string_view)> element_;
  Etat etat_ = Etat::Debut;
  std::size_t marque_ = 0;  // bytes of a byte-order mark seen
  std::size_t blancs_ = 0;  // blanks and marks outside the elements
  std::string courant_;
  int profondeur_ = 0;
  bool dansTexte_ = false, echappe_ = false;
};

}  // namespace nivoka
