#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stockage/collections.h"
#include "stockage/json_texte.h"

namespace nivoka {

// Reading what a form sends and what a record holds, the same way in every commerce command.

// A text field; anything that is not a text reads as "".
std::string texteDe(const Json& valeur);

// A text field of an object; missing or not a text reads as "".
std::string champTexte(const Json& objet, std::string_view champ);

// Without the blanks around it.
std::string sansBlancs(std::string_view texte);

// A number typed in a form: a JSON number must be finite; a text is read strictly ("7,2" yes, "7abc",
// "Infinity" and "" no). nullopt when the field is missing or not a number.
std::optional<double> nombreSaisiDe(const Json& objet, std::string_view champ);

// A stored number field read leniently (nombreJsDe); a missing field is NaN, as Number(undefined) was.
double nombreStocke(const Json& objet, std::string_view champ);

// A field as a search reads it: a text as itself, a number as JavaScript writes it, else "".
std::string texteRecherche(const Json& valeur);

// The record's listed fields that are not empty, as a list search compares them.
std::vector<std::string> champsNonVides(const Json& enregistrement,
                                        std::initializer_list<std::string_view> champs);

// Texts as a JSON list (the choices a form offers).
template <class Textes>
Json listeJson(const Textes& textes) {
  Json liste = Json::array();
  for (const auto& texte : textes) liste.push_back(texte);
  return liste;
}

}  // namespace nivoka
