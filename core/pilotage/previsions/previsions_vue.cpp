/*
 * Answers "previsions.lire" by checking the two percentages, counting four sources, running the
 * simulations and laying out the batch projections as display text. lire drives everything: it
 * refuses bad percentages before reading the store, then loops over kSources for the cards and the
 * list of unreadable sources, and last assembles the answer. The projections come from
 * projeterLots as numbers and dates; ligneLot and ligneAliment turn them into rows, joined by
 * stock item id. An unreadable source does not fail the command: its card shows 0 and its name is
 * reported.
 */
#include "pilotage/previsions/previsions_vue.h"

#include <array>
#include <cmath>
#include <unordered_map>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "pilotage/previsions/projections.h"
#include "pilotage/previsions/simulations.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/lecture.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

constexpr const char* kHypothesesInvalides =
    "Hypothèses invalides : une baisse de 0 à 80 % et une hausse de 0 à 100 %, par pas de 5 %.";

struct Source {
  std::string_view titre, collection;
  bool parLignes;  // a field register, small: read whole
};
constexpr std::array<Source, 4> kSources = {{{"Récoltes", "production", false},
                                             {"Lots de poissons", "lots", false},
                                             {"Stocks", "stocks", false},
                                             {"Transformations", "transformation", true}}};

// A missing field takes 20. The value must lie between 0 and maximum and be a multiple of 5: 35
// passes, 37 gives nothing, and the caller turns that into a refusal.
std::optional<double> pourcentage(const Json& arguments, std::string_view champ, double maximum) {
  const auto valeur = nombreFormulaire(arguments, champ, 20);
  if (!valeur || *valeur < 0 || *valeur > maximum || std::fmod(*valeur, 5) != 0) return std::nullopt;
  return valeur;
}

std::string kg(double valeur) { return formatNombre(valeur, 1) + " kg"; }

Json ligneLot(const ProjectionLot& lot,
              const std::unordered_map<std::string, const BesoinAliment*>& aliments) {
  // A batch without a known feed item finds nothing here, so besoin stays null and the row says
  // that no ration is recorded.
  const auto aliment = aliments.find(lot.stockId);
  const BesoinAliment* besoin = aliment == aliments.end() ? nullptr : aliment->second;
  Json commande = nullptr;
  // The item may be shared, so its shortage can fall after this batch is harvested. The batch eats
  // on days 0 to jours - 1; with jours = 125, a shortage on day 124 concerns it and one on day 125
  // does not.
  if (besoin && besoin->rupture && *besoin->rupture < lot.jours)
    commande = "commander avant le " + formatDateFr(besoin->dateRupture);
  // A reason means that no date could be computed, so it takes the place of the day count.
  std::string detail = lot.raison;
  if (detail.empty()) {
    // The projection starts at the last weighing, so an old weighing can put the target at today
    // or earlier; jours is then 0 or negative and a new sample is asked for.
    detail = lot.jours <= 0 ? "Poids visé dépassé selon la croissance : échantillonner"
                            : "dans " + formatNombre(static_cast<double>(lot.jours), 0) + " jour(s)";
    if (lot.ralenti) detail += " · croissance ralentie par la météo";
  }
  std::string nomAliment = "Aucune ration enregistrée";
  if (besoin && !besoin->produit.empty()) nomAliment = besoin->produit;
  return {{"id", lot.lotId},
          {"lot", lot.libelle},
          {"espece", lot.espece},
          {"poids", formatNombre(lot.poidsMoyen, 1) + " g"},
          {"cible", formatNombre(lot.poidsCible, 0) + " g"},
          {"croissance", lot.gmq ? formatNombre(*lot.gmq, 2) + " g/j" : "—"},
          {"date", lot.datePrevue.empty() ? "—" : formatDateFr(lot.datePrevue)},
          {"detail", std::move(detail)},
          {"aliment", lot.datePrevue.empty() ? "—" : nomAliment},
          {"besoin", lot.datePrevue.empty() ? "—" : kg(lot.besoinKg)},
          {"commande", std::move(commande)}};
}

Json ligneAliment(const BesoinAliment& aliment) {
  std::string message = "Stock suffisant jusqu'aux récoltes prévues";
  // The order of the tests matters: a shortage can exist only where the stock is known in kg, so
  // an unknown stockKg is explained next, and the "sufficient" message is left for stocks that
  // were really compared.
  if (aliment.rupture) {
    message = "commander avant le " + formatDateFr(aliment.dateRupture);
  } else if (!aliment.stockKg) {
    // An empty produit is taken as the sign that the item was not found; otherwise the unit is one
    // that cannot be converted to kg.
    message = aliment.produit.empty() ? "Article de stock introuvable"
                                      : "Stock compté en " + aliment.unite + " : non comparable en kg";
  }
  return {{"aliment", aliment.produit.empty() ? "Article introuvable" : aliment.produit},
          {"stock", aliment.produit.empty() ? "—" : formatNombre(aliment.quantite, 2) + " " + aliment.unite},
          {"besoin", kg(aliment.besoinKg)},
          {"message", std::move(message)},
          {"alerte", aliment.rupture.has_value()}};
}

Json projections(const Projections& calcul, const Json& arguments) {
  // Holds pointers into calcul.aliments, so calcul must outlive the map. It covers the whole list
  // and not just the requested page, so a batch shown here finds its item even when that item's
  // own row is beyond limiteAliments.
  std::unordered_map<std::string, const BesoinAliment*> parArticle;
  for (const BesoinAliment& aliment : calcul.aliments) parArticle.emplace(aliment.stockId, &aliment);
  Json lots = Json::array();
  const size_t limite = limitePage(arguments);
  for (size_t i = 0; i < calcul.lots.size() && i < limite; ++i)
    lots.push_back(ligneLot(calcul.lots[i], parArticle));
  Json aliments = Json::array();
  const size_t limiteAliments = limitePage(arguments, "limiteAliments");
  for (size_t i = 0; i < calcul.aliments.size() && i < limiteAliments; ++i)
    aliments.push_back(ligneAliment(calcul.aliments[i]));
  // The two counts are full totals, which lets the screen know whether rows remain beyond the
  // page.
  return {{"lots", std::move(lots)},
          {"nombreLignes", calcul.lots.size()},
          {"aliments", std::move(aliments)},
          {"nombreAliments", calcul.aliments.size()}};
}

Json lire(Contexte& contexte, const Json& arguments) {
  const auto baisse = pourcentage(arguments, "baisse", 80);
  const auto hausse = pourcentage(arguments, "hausse", 100);
  // Refused before anything is read. The same text serves as the parameters' own error, so "vingt"
  // and 85 get one message.
  if (!baisse || !hausse) return refus(kHypothesesInvalides);
  const Hypotheses hypotheses{*baisse, *hausse};
  const Magasin& magasin = contexte.magasin;

  Json cartes = Json::array();
  std::string illisibles;
  // Filled by the loop below when its source is readable, then reused for the yield simulation,
  // which saves a second reading. It stays an empty array otherwise.
  Json transformation = Json::array();
  for (const Source& source : kSources) {
    double lignes = 0;
    const bool illisible = listeIllisible(magasin, *cleDe(source.collection));
    if (illisible) {
      // Names are joined in the order of kSources, for example "production, stocks".
      illisibles += (illisibles.empty() ? "" : ", ") + std::string(source.collection);
    } else if (source.parLignes) {
      transformation = lireLignes(magasin, *cleDe(source.collection)).lignes;
      lignes = static_cast<double>(transformation.size());
    } else {
      lignes = static_cast<double>(nombreObjets(magasin, *cleDe(source.collection)).value_or(0));
    }
    cartes.push_back(carteChiffre(std::string(source.titre) + " enregistrés", formatNombre(lignes, 0), ""));
  }
  const bool lotsLisibles = !listeIllisible(magasin, *cleDe("lots"));
  // calcul is held until the answer is built, because the rows are made from references into it.
  const auto calcul = projeterLots(magasin, dateDuJour(contexte.horloge));
  return reponseOk(
      {{"cartes", std::move(cartes)},
       {"illisibles", illisibles.empty()
                          ? Json(nullptr)
                          : Json("Données illisibles pour : " + illisibles + ". Ces sources sont ignorées.")},
       {"hypotheses",
        {{"baisse", *baisse},
         {"hausse", *hausse},
         {"pessimiste", "🔻 Pessimiste : baisse de " + formatNombre(*baisse, 0) + " %"},
         {"optimiste", "🔺 Optimiste : hausse de " + formatNombre(*hausse, 0) + " %"}}},
       {"simulations",
        {{"recoltes", lignesSimulation(groupesRecoltes(magasin), hypotheses, false)},
         {"biomasse",
          lotsLisibles ? lignesSimulation(groupesBiomasse(magasin), hypotheses, false) : Json::array()},
         {"stocks", lignesSimulation(groupesStocks(magasin), hypotheses, true)},
         {"transformation", lignesTransformation(groupesTransformation(transformation), hypotheses)}}},
       {"projections", projections(*calcul, arguments)}});
}

}  // namespace

void enregistrerCommandesPrevisions(TableCommandes& table) {
  // limite pages the batches and limiteAliments the feed items, independently of each other.
  table.enregistrer("previsions.lire",
                    {{nombre("baisse", kHypothesesInvalides), nombre("hausse", kHypothesesInvalides),
                      nombre("limite"), nombre("limiteAliments")}},
                    lire);
}

}  // namespace nivoka
