/*
 * Describes the columns derived from each farm record and reads the resulting table, so that farms
 * can be named, searched and grouped without parsing their records. The calculated columns go
 * through the small functions below; the text ones name the field they come from. The SQL in
 * lireFermes uses these column names as they stand, so a renamed column must be changed there too.
 */
#include "registre/fermes/fermes_index.h"

#include <array>

#include "stockage/cles.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

using Sorte = ColonneDerivee::Sorte;

ValeurDerivee codeAffiche(const Json& ferme) { return texteAffiche(ferme, "code"); }
ValeurDerivee nomAffiche(const Json& ferme) { return texteAffiche(ferme, "nom"); }
ValeurDerivee nomRecherche(const Json& ferme) { return minusculesFr(champTexte(ferme, "nom")); }
// The surface a territory's figures add up: a number, or a text typed with blanks and a decimal comma.
ValeurDerivee superficie(const Json& ferme) { return quantiteDerivee(ferme, "superficie"); }

// Region, department and commune group the farms by territory (the national dashboard).
constexpr std::array<ColonneDerivee, 8> kColonnes = {{
    {"code", Sorte::Calcul, {}, &codeAffiche},
    {"nom", Sorte::Calcul, {}, &nomAffiche},
    {"nom_recherche", Sorte::Calcul, {}, &nomRecherche},
    {"pisciculteur_id", Sorte::Texte, "pisciculteurId"},
    {"region", Sorte::Texte, "region"},
    {"departement", Sorte::Texte, "departement"},
    {"commune", Sorte::Texte, "commune"},
    {"superficie", Sorte::Calcul, {}, &superficie},
}};
constexpr std::array<std::string_view, 1> kRequetes = {"pisciculteur_id"};

}  // namespace

const IndexListe kIndexFermes{"fermes", "index_fermes", kColonnes, kRequetes, 2};

std::vector<FermeLue> lireFermes(const Magasin& magasin) {
  std::vector<FermeLue> fermes;
  // When the index cannot tell whether the list is readable, it is taken as readable and the query
  // goes ahead.
  if (magasin.illisibleSelonIndex(*cleDe("fermes")).value_or(false)) return fermes;
  Lecture lecture(magasin,
                  "SELECT id, code, nom, nom_recherche FROM index_fermes WHERE id IS NOT NULL ORDER BY rang");
  while (lecture.suivante()) {
    // The texts are copied into strings, so the farms outlive the query; their order matches the
    // columns of the SELECT.
    fermes.push_back({std::string(lecture.texte(0)), std::string(lecture.texte(1)),
                      std::string(lecture.texte(2)), std::string(lecture.texte(3))});
  }
  return fermes;
}

}  // namespace nivoka
