// ventes.vendre: a sale of a stock product or of live fish from a batch.
#include <cmath>
#include <variant>
#include <vector>

#include "commerce/finances/fiscalite.h"
#include "commerce/stocks/stock_regles.h"
#include "commerce/ventes/ventes.h"
#include "commerce/ventes/ventes_commandes.h"
#include "production/enregistrements.h"
#include "production/indicateurs/donnees_lots.h"
#include "production/indicateurs/indicateurs.h"
#include "production/lots/lots.h"
#include "stockage/bornes.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/identifiants.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

constexpr const char* kClientOuPrix = "Vente refusée : client ou prix invalide";
constexpr const char* kChoisirLotEnCours = "Vente refusée : choisissez un lot en cours";
constexpr const char* kProduitInvalide = "Vente refusée : client, quantité, prix ou stock invalide";
constexpr const char* kMontantFiscalInvalide = "Montant fiscal invalide";
constexpr const char* kAucuneVente = "Enregistrement impossible : aucune vente validée";
// The smallest quantity of goods the form takes.
constexpr double kQuantiteMinimale = 0.01;

// The type is tested first because get<double> throws on text.
bool entierExact(const Json& valeur) { return valeur.is_number() && estEntierExact(valeur.get<double>()); }

// What both natures share: the client, the price, the declared mode, the chosen taxes.
struct EnTeteVente {
  std::string client;
  double prix = 0;
  std::string paiement;
  std::vector<std::string> taxes;
};

// Gives back either the checked header or the refusal text to show, so the caller tests which one
// it holds before going further.
std::variant<EnTeteVente, std::string> lireEnTete(const Json& arguments) {
  EnTeteVente entete;
  entete.client = sansBlancs(champTexte(arguments, "client"));
  // A price of 0 is accepted, while "12,5", a negative price or unreadable text is refused. The
  // client name is stripped beforehand, so one made of blanks counts as empty.
  const auto prix = nombreFormulaire(arguments, "prixUnitaire");
  // The form takes a whole number of francs.
  if (entete.client.empty() || !prix || *prix < 0 || std::floor(*prix) != *prix) {
    return std::string(kClientOuPrix);
  }
  if (depasse(*prix, kBorneMontant)) return messageBorne("Prix unitaire", kBorneMontant);
  entete.prix = *prix;
  entete.paiement = champTexte(arguments, "paiement");
  // The mode must equal one of the planned modes exactly. "À crédit" is among them, since a sale
  // records how payment is expected and not that it was received.
  bool connu = false;
  for (std::string_view mode : kModesPrevus) connu = connu || mode == entete.paiement;
  if (!connu) return std::string(kModePaiementInvalide);
  // The ids are only collected here; calculerTaxes matches them against the stored tax settings
  // later.
  for (const Json& id : listeSaisie(arguments, "taxes")) entete.taxes.push_back(texteDe(id));
  return entete;
}

// The breakdown, or nothing when its amounts are not exact whole francs.
std::optional<Json> ventilation(const Magasin& magasin, double montant, const EnTeteVente& entete) {
  // For 3 × 335 the amount is 1005; a tax of 18 % gives 180.9, rounded to 181, and the total with
  // tax is 1186.
  Json fiscal = calculerTaxes(montant, lireParametresFiscaux(magasin), entete.taxes);
  if (!entierExact(fiscal["ttc"]) || fiscal["ttc"].get<double>() < 0 || !entierExact(fiscal["ht"])) {
    return std::nullopt;
  }
  return fiscal;
}

Json nouvelleVente(Contexte& contexte, const EnTeteVente& entete, std::string_view nature) {
  // The next code is worked out from the stored list, so it has to be drawn before this sale is
  // added to it.
  const std::string code = codeSuivantStocke(contexte.magasin, *cleDe("ventes"), "VTE");
  return {{"id", nouvelIdentifiant()},
          {"code", code},
          {"date", dateDuJourUtc(contexte.horloge)},
          {"client", entete.client},
          {"nature", nature}};
}

// The fields after `unite`, in their stored order.
void terminerVente(Contexte& contexte, Json& vente, const EnTeteVente& entete, const Json& fiscal) {
  vente["prixUnitaire"] = entete.prix;
  // The total includes tax. It is the amount that situationVente compares the payments with.
  vente["total"] = fiscal["ttc"];
  vente["paiement"] = entete.paiement;
  vente["createdAt"] = horodatageIso(contexte.horloge.maintenant());
  vente["fiscal"] = fiscal;
}

bool ecrireVente(Contexte& contexte, const Json& vente) {
  return ajouterEnTete(contexte.magasin, contexte.horloge, *cleDe("ventes"), vente);
}

// Refusals come in a fixed order: batch not running, quantity, withdrawal period, then tax
// amounts. The id and code are drawn once all of these have passed.
Json vendreVivants(Contexte& contexte, const Json& arguments, const EnTeteVente& entete) {
  const Magasin& magasin = contexte.magasin;
  const std::string lotId = champTexte(arguments, "lotId");
  const std::optional<Json> lot = lotId.empty() ? std::nullopt : enregistrementStocke(magasin, "lots", lotId);
  if (!lot || !estEnCours(*lot)) return refus(kChoisirLotEnCours);
  const std::vector<std::string> ids = {lotId};
  const DonneesLots donnees = DonneesLots::lire(magasin, &ids);
  // The head count is computed from the records, so fish sold earlier are already taken off: after
  // a sale of 100 out of 100 it is 0.
  const double disponibles = indicateursLot(*lot, donnees).effectif;
  const std::string codeLot = champTexte(*lot, "code");
  const auto nombre = nombreFormulaire(arguments, "quantite");
  // One message serves all bad quantities and states what is left. With 100 fish, both "120" and
  // "2,5" get the answer that 100 are available.
  if (!nombre || std::floor(*nombre) != *nombre || *nombre < 1 || *nombre > disponibles) {
    return refus("Vente refusée : " + formatNombre(disponibles, 0) + " poisson(s) disponible(s) dans " +
                 codeLot);
  }
  // An empty date means no withdrawal period is running. A treatment on 1 March with 4 days of
  // waiting gives 5 March, so a sale on 4 March is refused.
  const std::string finAttente = finDelaiAttente(*lot, donnees, dateDuJour(contexte.horloge));
  if (!finAttente.empty()) {
    return refus("Vente refusée : délai d'attente sanitaire du lot " + codeLot + " jusqu'au " +
                 formatDateFr(finAttente));
  }
  const auto fiscal = ventilation(magasin, *nombre * entete.prix, entete);
  if (!fiscal) return refus(kMontantFiscalInvalide);

  Json vente = nouvelleVente(contexte, entete, kNatureVivants);
  // The stage decides the first word of the product text, and categorieRecette later reads that
  // word to choose the income category.
  const std::string stade = champTexte(*lot, "stade") == "Alevinage" ? "Alevins" : "Poissons vivants";
  vente["stockId"] = "";
  vente["stockCode"] = "";
  vente["produit"] = stade + " · " + champTexte(*lot, "espece");
  vente["quantite"] = *nombre;
  vente["unite"] = "poisson(s)";
  // This field marks the sale as one from a batch: factureVente looks up the batch through it, and
  // vendreProduit does not write it.
  vente["lotId"] = lotId;
  terminerVente(contexte, vente, entete, *fiscal);
  // The batch record is not changed: its head count subtracts the live fish its sales name.
  if (!ecrireVente(contexte, vente)) return refus(kAucuneVente);
  const std::string message = "Vente " + champTexte(vente, "code") + " enregistrée · " +
                              formatNombre(*nombre, 0) + " poisson(s) sorti(s) du lot " + codeLot;
  return reponseOk({{"vente", vente}, {"message", message}});
}

Json vendreProduit(Contexte& contexte, const Json& arguments, const EnTeteVente& entete) {
  const std::string stockId = champTexte(arguments, "stockId");
  const std::optional<Json> article = articleStocke(contexte.magasin, stockId);
  const auto quantite = nombreFormulaire(arguments, "quantite");
  // NAN stands for a missing item, and a stored quantity that is not finite is refused by the same
  // condition.
  const double disponible = article ? nombreStocke(*article, "quantite") : NAN;
  // With 10 held, "10,5" is refused and 10 is accepted, leaving 0. Fractions are allowed, unlike
  // for live fish, down to the minimum.
  if (!article || !quantite || *quantite < kQuantiteMinimale || !std::isfinite(disponible) ||
      *quantite > disponible) {
    return refus(kProduitInvalide);
  }
  const auto fiscal = ventilation(contexte.magasin, *quantite * entete.prix, entete);
  if (!fiscal) return refus(kMontantFiscalInvalide);

  Json vente = nouvelleVente(contexte, entete, kNatureProduit);
  vente["stockId"] = stockId;
  vente["stockCode"] = champTexte(*article, "code");
  vente["produit"] = champTexte(*article, "produit");
  vente["quantite"] = *quantite;
  vente["unite"] = champTexte(*article, "unite");
  terminerVente(contexte, vente, entete, *fiscal);

  // The item, its movement and the sale land together or not at all (one transaction).
  const DemandeMouvement sortie{.stockId = stockId,
                                .type = TypeMouvement::Sortie,
                                .quantite = *quantite,
                                .motif = "Vente " + champTexte(vente, "code") + " · " + entete.client,
                                .horodatage = champTexte(vente, "createdAt")};
  const auto mouvement = mouvementerStock(contexte, sortie);
  // mouvementerStock checks the stock itself. Its shortage is reported like a bad form entry; its
  // other causes become the general failure to record.
  if (const auto* refusStock = std::get_if<RefusStock>(&mouvement)) {
    return refus(refusStock->cause == CauseRefusStock::StockInsuffisant ? kProduitInvalide : kAucuneVente);
  }
  // The stock has already moved at this point, so this refusal has to undo the movement too for
  // the rule above to hold.
  if (!ecrireVente(contexte, vente)) return refus(kAucuneVente);
  return reponseOk({{"vente", vente}, {"message", "Vente " + champTexte(vente, "code") + " enregistrée"}});
}

}  // namespace

Json vendre(Contexte& contexte, const Json& arguments) {
  const auto entete = lireEnTete(arguments);
  if (const auto* message = std::get_if<std::string>(&entete)) return refus(*message);
  // An unreadable list would be replaced by one holding only the new sale.
  if (listeIllisible(contexte.magasin, *cleDe("ventes"))) return refus(kVentesIllisibles);
  const std::string nature = champTexte(arguments, "nature");
  // The nature is not checked for validity: a value other than "Poissons vivants", even an empty
  // one, is handled as a product sale and must then name a stock item.
  if (nature == kNatureVivants) return vendreVivants(contexte, arguments, std::get<EnTeteVente>(entete));
  return vendreProduit(contexte, arguments, std::get<EnTeteVente>(entete));
}

}  // namespace nivoka
