/*
 * Describes the broodstock's derived table: five columns, two copied from card fields and three
 * computed by the functions below, which the list screen's SQL then filters, counts and searches.
 */
#include "sante/geniteurs/geniteurs_index.h"

#include <array>
#include <string>

#include "sante/geniteurs/geniteurs.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

using Sorte = ColonneDerivee::Sorte;

// Stored as 1.0 or 0.0, so SQL can test the column with = 1 and also sum it.
ValeurDerivee actif(const Json& geniteur) { return estActif(geniteur) ? 1.0 : 0.0; }
ValeurDerivee femelle(const Json& geniteur) { return estFemelle(geniteur) ? 1.0 : 0.0; }

// The card's own searched fields, lower-cased; the pond's name is joined to them when searching.
ValeurDerivee recherche(const Json& geniteur) {
  std::string joint;
  for (const std::string& champ :
       champsNonVides(geniteur, {"code", "identifiant", "nom", "espece", "souche", "sexe", "signes"}))
    joint += (joint.empty() ? "" : " ") + champ;
  // The view lower-cases the pond's name before joining it, so both halves compare alike.
  return minusculesFr(joint);
}

constexpr std::array<ColonneDerivee, 5> kColonnes = {{
    {"espece", Sorte::Texte, "espece"},
    {"actif", Sorte::Calcul, {}, &actif},
    {"femelle", Sorte::Calcul, {}, &femelle},
    {"bassin_id", Sorte::Texte, "bassinId"},
    {"recherche", Sorte::Calcul, {}, &recherche},
}};
constexpr std::array<std::string_view, 1> kRequetes = {"actif, espece"};

}  // namespace

const IndexListe kIndexGeniteurs{"geniteurs", "index_geniteurs", kColonnes, kRequetes};

}  // namespace nivoka
