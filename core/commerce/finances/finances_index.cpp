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
  // The space keeps neighbouring fields apart: code FIN-0002 and label Gasoil give "fin-0002" and
  // "gasoil", not one run-together word.
  std::string joint;
  for (const std::string& texte :
       champsNonVides(operation, {"code", "type", "dateOperation", "libelle", "categorie", "modePaiement",
                                  "observations", "origine"})) {
    if (!joint.empty()) joint.push_back(' ');
    joint += texte;
  }
  return minusculesFr(joint);
}

// The SQL in vueFinances uses these column names, so renaming one here means renaming it there.
constexpr std::array<ColonneDerivee, 4> kColonnesFinances = {{
    {"type", Sorte::Texte, "type"},
    {"montant", Sorte::Calcul, {}, &montant},
    {"origine", Sorte::Texte, "origine"},
    {"recherche", Sorte::Calcul, {}, &recherche},
}};
constexpr std::array<std::string_view, 1> kRequetesFinances = {"type"};

// The sum of the amounts of each type over the entries with a text id, kept by triggers as rows come and
// go, so that the dashboard never adds up the whole book.
std::string sqlTotauxFinances() {
  auto entree = [](const std::string& r) { return r + ".objet = 1 AND " + r + ".id IS NOT NULL"; };
  return "CREATE TABLE IF NOT EXISTS finances_par_type (type TEXT PRIMARY KEY NOT NULL,"
         " montant REAL NOT NULL) WITHOUT ROWID;"
         "DELETE FROM finances_par_type;"
         "CREATE TRIGGER index_finances_type_ajout AFTER INSERT ON index_finances WHEN " +
         entree("NEW") +
         " BEGIN INSERT INTO finances_par_type SELECT NEW.type, 0"
         " WHERE NOT EXISTS (SELECT 1 FROM finances_par_type WHERE type = NEW.type);"
         " UPDATE finances_par_type SET montant = montant + NEW.montant WHERE type = NEW.type; END;"
         "CREATE TRIGGER index_finances_type_retrait AFTER DELETE ON index_finances WHEN " +
         entree("OLD") +
         " BEGIN UPDATE finances_par_type SET montant = montant - OLD.montant WHERE type = OLD.type; END;";
}

}  // namespace

const IndexListe kIndexFinances{"finances", "index_finances",  kColonnesFinances, kRequetesFinances,
                                1,          &sqlTotauxFinances};

}  // namespace nivoka
