#include "commerce/finances/finances.h"

#include <cmath>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

// Amounts that are not numbers count 0 in the sums.
double montantDe(const Json& operation) {
  const double montant = nombreStocke(operation, "montant");
  return std::isfinite(montant) ? montant : 0;
}

constexpr const char* kRegistreIllisibleAffiche =
    "Le registre des finances enregistré est illisible : il est conservé tel quel et ne peut pas être "
    "modifié.";

Json nouvelleOperation(const Contexte& contexte) {
  return {{"type", "Dépense"}, {"dateOperation", dateDuJourUtc(contexte.horloge)},
          {"libelle", ""},     {"categorie", "Aliment"},
          {"montant", ""},     {"modePaiement", "Espèces"},
          {"observations", ""}};
}

}  // namespace

Json vueFinances(Contexte& contexte, std::string_view recherche, std::string_view type, size_t limite) {
  const Json operations = lireFinances(contexte);
  const auto nommees = financesNommeesParEncaissements(contexte.magasin);
  const bool tousTypes = type.empty() || type == "Toutes";

  double recettes = 0;
  double depenses = 0;
  int protegees = 0;
  Json lignes = Json::array();
  size_t retenues = 0;
  for (const auto& operation : operations) {
    const std::string typeOperation = champTexte(operation, "type");
    if (typeOperation == "Recette") recettes += montantDe(operation);
    if (typeOperation == "Dépense") depenses += montantDe(operation);
    const bool protegee = estProtegee(operation, nommees);
    if (protegee) ++protegees;

    if (!tousTypes && typeOperation != type) continue;
    const auto champs = champsNonVides(operation, {"code", "type", "dateOperation", "libelle", "categorie",
                                                   "modePaiement", "observations", "origine"});
    if (!correspondRecherche(recherche, champs)) continue;
    // Every operation counts in the cards; the answer carries the newest rows only.
    if (++retenues <= limite) lignes.push_back({{"operation", operation}, {"protegee", protegee}});
  }

  return {{"operations", lignes},
          {"nombreLignes", retenues},
          {"nombreOperations", operations.size()},
          {"cartes",
           {{"recettes", recettes},
            {"depenses", depenses},
            {"solde", recettes - depenses},
            {"operations", operations.size()},
            {"protegees", protegees}}},
          {"choix",
           {{"types", listeJson(kTypesOperation)},
            {"categories", listeJson(kCategoriesFinancieres)},
            {"modesPaiement", listeJson(kModesPaiement)}}},
          {"nouvelle", nouvelleOperation(contexte)},
          {"avertissement",
           listeIllisible(contexte.magasin, *cleDe("finances")) ? Json(kRegistreIllisibleAffiche) : Json()}};
}

}  // namespace nivoka
