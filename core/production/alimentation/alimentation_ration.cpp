#include "production/alimentation/alimentation.h"

#include <variant>

#include "api/table_commandes.h"
#include "commerce/stocks/stock_regles.h"
#include "production/enregistrements.h"
#include "production/indicateurs/donnees_lots.h"
#include "production/lots/lots.h"
#include "stockage/bornes.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/identifiants.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

// Check 1: a feed item, a running batch, and a quantity above 0 that the item holds.
bool rationValide(const Json* article, const Json* lot, std::optional<double> quantite) {
  if (!article || !estAliment(*article) || !lot || !estEnCours(*lot) || !quantite || *quantite <= 0) {
    return false;
  }
  // The balance rule of every stock exit; a stored quantity that is not a number holds nothing.
  return soldeApres(TypeMouvement::Sortie, nombreStocke(*article, "quantite"), *quantite) >= 0;
}

// Check 2: a real day, not after today, not before the batch's stocking.
bool dateValide(const std::string& date, const Json& lot, const std::string& aujourdhui) {
  return estDateValide(date) && date <= aujourdhui && date >= champTexte(lot, "dateEmpoissonnement");
}

}  // namespace

Json distribuerRation(Contexte& contexte, const Json& arguments) {
  // The one item and the one batch, found without reading the others; an unreadable item list offers
  // no feed at all.
  const std::optional<Json> articleLu =
      listeIllisible(contexte.magasin, *cleDe("stocks"))
          ? std::nullopt
          : articleStocke(contexte.magasin, champTexte(arguments, "stockId"));
  const std::optional<Json> lotLu =
      enregistrementStocke(contexte.magasin, "lots", champTexte(arguments, "lotId"));
  const Json* article = articleLu ? &*articleLu : nullptr;
  const Json* lot = lotLu ? &*lotLu : nullptr;
  const auto quantite = nombreSaisiDe(arguments, "quantite");
  if (!rationValide(article, lot, quantite)) return refus(kRationRefusee);
  if (depasse(*quantite, kBorneQuantite)) return refus(messageBorne("Quantité distribuée", kBorneQuantite));
  const std::string date = champTexte(arguments, "date");
  if (!dateValide(date, *lot, dateDuJourUtc(contexte.horloge))) return refus(kDateDistributionInvalide);

  const std::string_view cle = *cleDe("distributions");
  // An unreadable list is never replaced by one holding only this ration.
  if (listeIllisible(contexte.magasin, cle)) return refus(kDistributionsIllisibles);

  // The exit, its movement and the distribution share one instant.
  const std::string maintenant = horodatageIso(contexte.horloge.maintenant());
  DemandeMouvement demande;
  demande.stockId = champTexte(*article, "id");
  demande.type = TypeMouvement::Sortie;
  demande.quantite = *quantite;
  demande.motif = "Ration " + champTexte(*lot, "code") + " · " + champTexte(*lot, "nom");
  demande.horodatage = maintenant;
  auto sortie = mouvementerStock(contexte, demande);
  if (auto* refusStock = std::get_if<RefusStock>(&sortie)) {
    switch (refusStock->cause) {
      case CauseRefusStock::EcritureRefusee:
        return refus(kRationNonEnregistree);
      case CauseRefusStock::RegistreIllisible:
        return refus(refusStock->message);
      default:
        return refus(kRationRefusee);
    }
  }
  const StockEcrit& ecrit = std::get<StockEcrit>(sortie);

  Distribution distribution{.id = nouvelIdentifiant(),
                            .code = codeSuivantStocke(contexte.magasin, cle, kPrefixeDistribution),
                            .date = date,
                            .lotId = champTexte(*lot, "id"),
                            .stockId = champTexte(*article, "id"),
                            .stockCode = champTexte(*article, "code"),
                            .aliment = champTexte(*article, "produit"),
                            .quantite = *quantite,
                            .unite = champTexte(*article, "unite"),
                            .movementId = champTexte(ecrit.mouvement, "id"),
                            .observations = sansBlancs(champTexte(arguments, "observations")),
                            .createdAt = maintenant};
  const Json enregistrement = versJson(distribution);
  // A refusal rolls back the command's transaction: the exit and its movement go with it.
  if (!ajouterEnTete(contexte.magasin, contexte.horloge, cle, enregistrement)) {
    return refus(kRationNonEnregistree);
  }
  return reponseOk(
      {{"distribution", enregistrement},
       {"message", "Ration " + distribution.code + " distribuée · sortie de stock enregistrée"}});
}

}  // namespace nivoka
