#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "stockage/json_texte.h"
#include "stockage/saisie.h"

namespace nivoka {

struct Contexte;
class Magasin;

// What a register's reader accepts as one of its records (an object with the fields it shows).
using Lisible = std::function<bool(const Json& element)>;

// A register's stored list as its commands rewrite it: every stored element in its place, those its
// reader skips too (a status this version does not know, a number where a text is due, a value that is
// not an object), so that a write never drops them; screens and figures see only the accepted records.
struct ListeTenue {
  Json elements = Json::array();
  std::vector<size_t> rangs;  // the accepted records among the elements, in stored order
  bool illisible = false;     // the stored text is not a list: every write on it is refused

  // Copies of the accepted records, in stored order.
  Json fiches() const;
  // The rank among the elements of the accepted record whose text field `champ` equals `valeur`.
  std::optional<size_t> rang(std::string_view champ, std::string_view valeur) const;
  // That record; nullptr when none.
  Json* trouver(std::string_view champ, std::string_view valeur);
};

// Never fails; an unreadable stored text gives no element and `illisible`.
ListeTenue lireListeTenue(const Magasin& magasin, std::string_view cle, const Lisible& lisible);

// Writes every element back under the key. Answers {"ok":true,"message":succes}, or the refusal `echec`
// when the list was unreadable or the engine refused the write (the stored text stays as it was).
Json ecrireListeTenue(Contexte& contexte, std::string_view cle, const ListeTenue& liste,
                      std::string_view succes, std::string_view echec);

// An object whose listed fields are all texts.
bool champsTextes(const Json& element, std::initializer_list<std::string_view> champs);

// A register's search as its screens make it: the query lower-cased, not trimmed (a trailing blank finds
// only a field holding it), looked for in the listed fields joined by single blanks and lower-cased.
bool rechercheNonRognee(std::string_view requete, const std::vector<std::string>& champs);

}  // namespace nivoka
