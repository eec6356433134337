/*
 * Supplies the records and the starting store on which the feeding tests rely. The two builders
 * return complete records, so a test states only the values it cares about. The fixture then
 * writes ponds, batches and stocks before each test, and a test that writes one of those keys
 * again replaces that list.
 */
#pragma once

// Shared by the feeding tests: one running batch L1 (1000 Tilapia at 5 g stocked on 2024-01-10), one
// harvested batch L2, a feed item of 100 kg, a health item; today is 2024-03-10 on the UTC clock.

#include "production/essai_production.h"

namespace nivoka::essais {

inline Json articleEssai(const char* id, const char* code, const char* produit, double quantite,
                         Json autres = Json::object()) {
  Json article = {{"produit", produit},
                  {"categorie", "Aliment"},
                  {"quantite", quantite},
                  {"unite", "kg"},
                  {"emplacement", "Magasin à aliments"},
                  {"seuilAlerte", 0},
                  {"observations", ""},
                  {"id", id},
                  {"code", code},
                  {"createdAt", "2024-01-01T08:00:00.000Z"}};
  // The extra fields are merged last so that they win over the defaults: {"seuilAlerte", 40}
  // replaces the 0 above.
  article.update(autres);
  return article;
}

inline Json distributionEssai(const char* code, const char* date, const char* stockId, double quantite,
                              const char* unite = "kg", const char* lotId = "L1") {
  // The id derives from the code, "ALI-0003" giving "id-ALI-0003", so codes must differ within a
  // list. The item's code and name are fixed, whatever stockId is given.
  return {{"id", std::string("id-") + code},
          {"code", code},
          {"date", date},
          {"lotId", lotId},
          {"stockId", stockId},
          {"stockCode", "STK-0001"},
          {"aliment", "Granulé 2 mm"},
          {"quantite", quantite},
          {"unite", unite},
          {"movementId", ""},
          {"observations", ""},
          {"createdAt", "2024-01-01T08:00:00.000Z"}};
}

class EssaiAlimentation : public EssaiProduction {
 protected:
  void SetUp() override {
    // The base set-up runs first, before anything is written to the store.
    EssaiProduction::SetUp();
    ecrire(kCleBassins,
           Json::array({bassinEssai("A", "BAS-0001", "Étang A"), bassinEssai("B", "BAS-0002", "Étang B")}));
    // L2 is harvested, which lets tests prove that only running batches get advice.
    ecrire(kCleLots, Json::array({lotEssai("L1", "LOT-0001", "A", {{"nom", "Tilapia nord"}}),
                                  lotEssai("L2", "LOT-0002", "B", {{"statut", "Récolté"}})}));
    ecrire(kCleStocks, Json::array({articleEssai("A1", "STK-0001", "Granulé 2 mm", 100),
                                    articleEssai("S1", "STK-0002", "Sel", 50, {{"categorie", "Santé"}})}));
  }
};

}  // namespace nivoka::essais
