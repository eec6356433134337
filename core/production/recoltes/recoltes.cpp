#include "production/recoltes/recoltes.h"

#include "production/indicateurs/donnees_lots.h"
#include "production/indicateurs/indicateurs.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"

namespace nivoka {

std::string typePecheDe(const Json& recolte) {
  const std::string type = champTexte(recolte, "typePeche");
  if (!type.empty()) return type;
  return std::string(champTexte(recolte, "lotId").empty() ? kHorsLot : kPechePartielle);
}

namespace {

bool sansDelai(const Json& recolte) {
  const std::string produit = champTexte(recolte, "produit");
  return champTexte(recolte, "lotId").empty() || produit == "Alevins" || produit == "Géniteurs";
}

// Over `sante`, every health record (a store opened without derived tables).
std::string finDelaiParmi(const Json& recolte, const Json& sante) {
  if (sansDelai(recolte)) return "";
  const std::string lotId = champTexte(recolte, "lotId");
  const std::string date = champTexte(recolte, "dateProduction");
  Json avantRecolte = Json::array();
  for (const Json& soin : sante) {
    if (champTexte(soin, "lotId") == lotId && champTexte(soin, "date") <= date) avantRecolte.push_back(soin);
  }
  return finDelaiAttente(Json{{"id", lotId}}, avantRecolte, date);
}

}  // namespace

std::string finDelaiRecolte(const Magasin& magasin, const Json& recolte) {
  const std::string_view cle = *cleDe("sante");
  if (!magasin.indexDe(cle)) return finDelaiParmi(recolte, lireCollection(magasin, cle));
  if (sansDelai(recolte) || listeIllisible(magasin, cle)) return "";
  // The realised treatments of the batch dated on or before the harvest whose period reaches it, found
  // through the batch's index (`+date` keeps the engine from ranging over every treatment by date).
  Lecture lecture(magasin,
                  "SELECT max(fin_attente) FROM index_sante WHERE lot_id = ?1 AND realise_lot = 1"
                  " AND id IS NOT NULL AND +date <= ?2 AND fin_attente >= ?2");
  lecture.lier(1, champTexte(recolte, "lotId")).lier(2, champTexte(recolte, "dateProduction"));
  return lecture.suivante() && !lecture.estNul(0) ? std::string(lecture.texte(0)) : "";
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
