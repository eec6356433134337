#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "stockage/json_texte.h"

namespace nivoka {

// The pieces every screen answer is made of, shaped the same way for every module.

// Long lists come a page at a time, newest first: the rows a page holds are the `limite` the screen
// asks (a number from 1; `cle` names it where a screen pages several lists), else kLignesParPage; the
// answer also gives how many rows match in all.
inline constexpr size_t kLignesParPage = 200;
size_t limitePage(const Json& arguments, std::string_view cle = "limite");

// A figure card as the screens show it: its value and the small line below.
Json carteChiffre(std::string valeur, std::string detail);
// The same with its label, for a screen whose labels depend on the data (a year, a species).
Json carteChiffre(std::string libelle, std::string valeur, std::string detail);

// The choices a form offers, as {valeur, libelle} pairs where both are the text itself.
Json choixTextes(std::span<const std::string_view> textes);

// Texts as a JSON list.
template <class Textes>
Json listeJson(const Textes& textes) {
  Json liste = Json::array();
  for (const auto& texte : textes) liste.push_back(texte);
  return liste;
}

// The fields of a record as its edit form starts from them: every listed field, as a text, numbers written
// the French way (texteFormulaire).
Json champsAffiches(const Json& fiche, std::span<const std::string_view> champs);

// The non-empty texts joined by ", ", or "—" when there is none (a location line).
std::string joindreNonVides(std::initializer_list<std::string> textes);

// Whether a module id is one of the 31 modules of the page's sidebar, where an answer may send the user.
bool estModuleDuCatalogue(std::string_view id);

}  // namespace nivoka
