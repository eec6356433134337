/*
 * Derives facts from stored harvest records: the fishing type when none is recorded, the end of a
 * withdrawal period as of the harvest day, and the entry tied to a harvest.
 */
#include "production/recoltes.h"

#include "production/donnees_lots.h"
#include "production/indicateurs.h"
#include "stockage/cles.h"
#include "stockage/collections.h"

namespace nivoka {

std::string typePecheDe(const Json& recolte) {
  const std::string type = texteLu(recolte, "typePeche");
  if (!type.empty()) return type;
  return std::string(texteLu(recolte, "lotId").empty() ? kHorsLot : kPechePartielle);
}

std::string finDelaiRecolte(const Json& recolte, const Json& sante) {
  const std::string lotId = texteLu(recolte, "lotId");
  const std::string produit = texteLu(recolte, "produit");
  if (lotId.empty() || produit == "Alevins" || produit == "Géniteurs") return "";
  const std::string date = texteLu(recolte, "dateProduction");
  Json avantRecolte = Json::array();
  for (const Json& soin : sante) {
    // Treatments dated after the harvest are left out. Year-first dates compare correctly as text,
    // and <= keeps a treatment given the same day.
    if (texteLu(soin, "lotId") == lotId && texteLu(soin, "date") <= date) avantRecolte.push_back(soin);
  }
  return finDelaiAttente(Json{{"id", lotId}}, avantRecolte, date);
}

const Json* entreeDeRecolte(const Json& entrees, std::string_view recolteId) {
  // An entry with an empty productionId would otherwise match.
  if (recolteId.empty()) return nullptr;
  for (const Json& entree : entrees) {
    if (texteLu(entree, "productionId") == recolteId) return &entree;
  }
  return nullptr;
}

Json lireEntrees(const Magasin& magasin) { return lireLignes(magasin, *cleDe("productionEntrees")).lignes; }

}  // namespace nivoka
