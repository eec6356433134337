#include "production/recoltes/recoltes.h"

#include "production/indicateurs/donnees_lots.h"
#include "production/indicateurs/indicateurs.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/saisie.h"

namespace nivoka {

std::string typePecheDe(const Json& recolte) {
  const std::string type = champTexte(recolte, "typePeche");
  if (!type.empty()) return type;
  return std::string(champTexte(recolte, "lotId").empty() ? kHorsLot : kPechePartielle);
}

std::string finDelaiRecolte(const Json& recolte, const Json& sante) {
  const std::string lotId = champTexte(recolte, "lotId");
  const std::string produit = champTexte(recolte, "produit");
  if (lotId.empty() || produit == "Alevins" || produit == "Géniteurs") return "";
  const std::string date = champTexte(recolte, "dateProduction");
  Json avantRecolte = Json::array();
  for (const Json& soin : sante) {
    if (champTexte(soin, "lotId") == lotId && champTexte(soin, "date") <= date) avantRecolte.push_back(soin);
  }
  return finDelaiAttente(Json{{"id", lotId}}, avantRecolte, date);
}

const Json* entreeDeRecolte(const Json& entrees, std::string_view recolteId) {
  if (recolteId.empty()) return nullptr;
  for (const Json& entree : entrees) {
    if (champTexte(entree, "productionId") == recolteId) return &entree;
  }
  return nullptr;
}

Json lireEntrees(const Magasin& magasin) { return lireLignes(magasin, *cleDe("productionEntrees")).lignes; }

}  // namespace nivoka
