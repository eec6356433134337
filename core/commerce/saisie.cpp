/*
 * Turns Json fields into texts and numbers, giving a neutral value instead of an error when a
 * field is missing or has another type: "" for a text, nullopt for a form number, NaN for a stored
 * one. Form input goes through a strict reader and stored values through a lenient one, so the two
 * number functions are not interchangeable.
 */
#include "commerce/saisie.h"

#include <cmath>
#include <limits>

#include "stockage/nombres.h"

namespace nivoka {

std::string texteDe(const Json& valeur) { return valeur.is_string() ? valeur.get<std::string>() : ""; }

std::string champTexte(const Json& objet, std::string_view champ) {
  if (!objet.is_object()) return "";
  auto it = objet.find(champ);
  return it == objet.end() ? "" : texteDe(*it);
}

std::string sansBlancs(std::string_view texte) {
  constexpr std::string_view kBlancs = " \t\r\n\f\v";
  const auto debut = texte.find_first_not_of(kBlancs);
  // A text of blanks only must return here, because substr throws when it starts at npos.
  if (debut == std::string_view::npos) return "";
  const auto fin = texte.find_last_not_of(kBlancs);
  // For "  TVA " `debut` is 2 and `fin` is 4, which gives a length of 3.
  return std::string(texte.substr(debut, fin - debut + 1));
}

std::optional<double> nombreSaisiDe(const Json& objet, std::string_view champ) {
  if (!objet.is_object()) return std::nullopt;
  auto it = objet.find(champ);
  if (it == objet.end()) return std::nullopt;
  if (it->is_number()) {
    const double valeur = it->get<double>();
    return std::isfinite(valeur) ? std::optional<double>(valeur) : std::nullopt;
  }
  if (it->is_string()) return lireNombreSaisi(it->get_ref<const std::string&>());
  return std::nullopt;
}

double nombreStocke(const Json& objet, std::string_view champ) {
  // NaN makes ordered comparisons false, so a caller must test isfinite or want that outcome, as
  // estAuSeuil does.
  if (!objet.is_object()) return std::numeric_limits<double>::quiet_NaN();
  auto it = objet.find(champ);
  return it == objet.end() ? std::numeric_limits<double>::quiet_NaN() : nombreJsDe(*it);
}

std::string texteRecherche(const Json& valeur) {
  if (valeur.is_string()) return valeur.get<std::string>();
  if (valeur.is_number()) return nombreJs(valeur.get<double>());
  return "";
}

std::vector<std::string> champsNonVides(const Json& enregistrement,
                                        std::initializer_list<std::string_view> champs) {
  std::vector<std::string> textes;
  for (std::string_view champ : champs) {
    auto it = enregistrement.find(champ);
    if (it == enregistrement.end()) continue;
    std::string texte = texteRecherche(*it);
    if (!texte.empty()) textes.push_back(std::move(texte));
  }
  return textes;
}

}  // namespace nivoka
