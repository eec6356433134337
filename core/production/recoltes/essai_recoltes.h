#pragma once

// Shared by the harvest tests: two farmers each with a farm, a pond and a running batch L1 of 1000
// Tilapia stocked on 2024-01-10 on farm f1; today is 2024-03-10.

#include <string>

#include "production/essai_production.h"

namespace nivoka::essais {

class EssaiRecoltes : public EssaiProduction {
 protected:
  void SetUp() override {
    EssaiProduction::SetUp();
    ecrire("nivoka-pisci-pisciculteurs-v1",
           Json::array({{{"id", "p1"}, {"code", "PIS-0001"}, {"nom", "Moussa"}, {"prenom", "Aïcha"}},
                        {{"id", "p2"}, {"code", "PIS-0002"}, {"nom", "Issa"}, {"prenom", "Ali"}}}));
    ecrire("nivoka-pisci-fermes-v1",
           Json::array(
               {{{"id", "f1"}, {"code", "FRM-0001"}, {"nom", "Ferme de Say"}, {"pisciculteurId", "p1"}},
                {{"id", "f2"}, {"code", "FRM-0002"}, {"nom", "Ferme de Gaya"}, {"pisciculteurId", "p2"}}}));
    ecrire(kCleBassins, Json::array({bassinEssai("A", "BAS-0001", "Étang A")}));
    ecrire(kCleLots, Json::array({lotEssai("L1", "LOT-0001", "A")}));
  }

  // A partial harvest of 100 fish of L1 as the form sends it, with `autres` fields changed.
  static Json formulaire(Json autres = Json::object()) {
    Json champs = {{"pisciculteurId", "p1"},
                   {"fermeId", "f1"},
                   {"typePeche", "Pêche partielle"},
                   {"lotId", "L1"},
                   {"nombrePoissons", "100"},
                   {"produit", "Poisson frais"},
                   {"dateProduction", "2024-03-08"},
                   {"quantite", "25"},
                   {"unite", "kg"},
                   {"prixUnitaire", "1500"},
                   {"observations", ""}};
    champs.update(autres);
    return champs;
  }

  Json enregistrer(const Json& champs, const std::string& id = "") {
    return appeler("production.enregistrer", {{"id", id}, {"recolte", champs}});
  }

  // The id of a new harvest, saved as expected.
  std::string creer(const Json& champs) {
    EXPECT_EQ(enregistrer(champs).value("ok", false), true);
    return liste(kCleRecoltes)[0].value("id", std::string());
  }

  Json lot(const std::string& id) {
    for (const Json& lot : liste(kCleLots)) {
      if (lot.value("id", std::string()) == id) return lot;
    }
    return Json();
  }

  // A realised treatment of L1 on that day with a 10-day withdrawal.
  static Json traitement(const char* id, const char* date) {
    return {{"id", id},     {"statut", "Réalisé"}, {"cible", "Lot"},       {"lotId", "L1"},
            {"date", date}, {"nbMorts", 0},        {"type", "Traitement"}, {"delaiAttenteJours", 10}};
  }
};

}  // namespace nivoka::essais
