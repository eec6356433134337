#include "commerce/finances/finances_index.h"

#include <array>
#include <cmath>

#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

using Sorte = ColonneDerivee::Sorte;

// Amounts that are not numbers count 0 in the sums.
ValeurDerivee montant(const Json& operation) {
  const double valeur = nombreStocke(operation, "montant");
  return std::isfinite(valeur) ? valeur : 0.0;
}

// The fields a search looks in, joined and lower-cased as a search compares them.
ValeurDerivee recherche(const Json& operation) {
  std::string joint;
  for (const std::string& texte :
       champsNonVides(operation, {"code", "type", "dateOperation", "libelle", "categorie", "modePaiement",
                                  "observations", "origine"})) {
    if (!joint.empty()) joint.push_back(' ');
    joint += texte;
  }
  return minusculesFr(joint);
}

constexpr std::array<ColonneDerivee, 4> kColonnesFinances = {{
    {"type", Sorte::Texte, "type"},
    {"montant", Sorte::Calcul, {}, &montant},
    {"origine", Sorte::Texte, "origine"},
    {"recherche", Sorte::Calcul, {}, &recherche},
}};
constexpr std::array<std::string_view, 1> kRequetesFinances = {"type"};

}  // namespace

const IndexListe kIndexFinances{"finances", "index_finances", kColonnesFinances, kRequetesFinances};

}  // namespace nivoka
