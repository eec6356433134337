/*
 * Converts a distribution to its stored JSON, recognises feed items by their category, and binds
 * the four feeding commands to their handlers. The ration handler uses the first two: it checks
 * the item's category before taking stock, then stores and returns the converted record.
 */
#include "production/alimentation/alimentation.h"

#include "api/options.h"
#include "api/table_commandes.h"
#include "production/indicateurs/donnees_lots.h"
#include "stockage/saisie.h"

namespace nivoka {

Json versJson(const Distribution& distribution) {
  return {{"id", distribution.id},
          {"code", distribution.code},
          {"date", distribution.date},
          {"lotId", distribution.lotId},
          {"stockId", distribution.stockId},
          {"stockCode", distribution.stockCode},
          {"aliment", distribution.aliment},
          {"quantite", distribution.quantite},
          {"unite", distribution.unite},
          {"movementId", distribution.movementId},
          {"observations", distribution.observations},
          {"createdAt", distribution.createdAt}};
}

// The comparison is exact, so a category differing only in case is not feed.
bool estAliment(const Json& article) { return champTexte(article, "categorie") == kCategorieAliment; }

void enregistrerCommandesAlimentation(TableCommandes& table) {
  table.enregistrer("alimentation.lire",
                    {{nombre("limiteAliments"), nombre("limiteRations"), nombre("limite")}}, vueAlimentation);
  table.enregistrer("alimentation.choix", choixAlimentation);
  table.enregistrer("alimentation.options", signatureOptions({texte("champ")}), optionsAlimentation);
  // The item, batch and quantity share one refusal message and the date has its own, the same
  // constants distribuerRation returns from its checks.
  table.enregistrer(
      "alimentation.distribuer",
      {{texte("stockId", kRationRefusee), texte("lotId", kRationRefusee), nombre("quantite", kRationRefusee),
        texte("date", kDateDistributionInvalide), texte("observations")}},
      distribuerRation);
}

}  // namespace nivoka
