#pragma once

#include <string>
#include <string_view>

#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;
class TableCommandes;

// Feeding: rations given to running batches out of the "Aliment" items of the stock register.

inline constexpr std::string_view kCategorieAliment = "Aliment";
inline constexpr std::string_view kPrefixeDistribution = "ALI";

inline constexpr const char* kRationRefusee =
    "Ration refusée : lot, aliment ou quantité invalide (stock insuffisant ?)";
inline constexpr const char* kDateDistributionInvalide = "Date de distribution invalide";
inline constexpr const char* kRationNonEnregistree = "Enregistrement impossible : aucune ration validée";
inline constexpr const char* kDistributionsIllisibles =
    "La liste enregistrée des rations est illisible : aucune ration validée.";

// A feed distribution (collection `distributions`), created only. `movementId` names the stock exit
// written with it; `stockCode` and `aliment` are the item's code and name at that time.
struct Distribution {
  std::string id;
  std::string code;
  std::string date;
  std::string lotId;
  std::string stockId;
  std::string stockCode;
  std::string aliment;
  double quantite = 0;
  std::string unite;
  std::string movementId;
  std::string observations;
  std::string createdAt;
};

// The stored record, fields in their stored order.
Json versJson(const Distribution& distribution);

// A stock item that may be fed to fish.
bool estAliment(const Json& article);

// alimentation.distribuer {lotId, stockId, quantite, date, observations}
//   → {distribution, message}. The item's exit, its movement and the distribution land together.
Json distribuerRation(Contexte& contexte, const Json& arguments);

// alimentation.lire {limite}: the "Alimentation" screen in one answer (cards, feed items with their
// autonomy, advised ration per running batch, the newest `limite` distributions with their count, whether
// any feed is in stock, the stock forms' presets).
Json vueAlimentation(Contexte& contexte, const Json& arguments);

// alimentation.choix: the ration form's defaults (the first running batch, the first feed in stock),
// asked when it opens.
Json choixAlimentation(Contexte& contexte, const Json& arguments);

// alimentation.options {champ}: a page of what the ration form offers, searched: the running batches
// with their advised ration, or with champ "stockId" the feeds in stock.
Json optionsAlimentation(Contexte& contexte, const Json& arguments);

void enregistrerCommandesAlimentation(TableCommandes& table);

}  // namespace nivoka
