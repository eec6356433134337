#pragma once

// Shared by the health tests: batch L1 (1000 Tilapia stocked on 2024-01-10) running in pond B1, today
// 2024-03-10, the commands run through a real Noyau on a temporary data folder.

#include <string>

#include "production/essai_production.h"

namespace nivoka::essais {

// A stored health record of batch L1, done on 2024-03-01, with no death.
inline Json interventionEssai(const char* id, const char* code, Json autres = Json::object()) {
  Json intervention = {{"id", id},
                       {"code", code},
                       {"createdAt", "2024-03-01T08:00:00.000Z"},
                       {"date", "2024-03-01"},
                       {"type", "Traitement"},
                       {"cible", "Lot"},
                       {"lotId", "L1"},
                       {"geniteurId", ""},
                       {"nbMorts", 0},
                       {"motif", ""},
                       {"produit", ""},
                       {"dose", ""},
                       {"voie", "Bain (balnéation)"},
                       {"veterinaire", ""},
                       {"cout", 0},
                       {"delaiAttenteJours", 0},
                       {"prochainRappel", ""},
                       {"statut", "Réalisé"},
                       {"observations", ""},
                       {"nbTraites", 1000},
                       {"financeId", ""}};
  intervention.update(autres);
  return intervention;
}

// The form as the page sends it: a done treatment of L1 on 2024-03-10, every other field empty or 0.
inline Json formulaireIntervention(Json autres = Json::object()) {
  Json champs = {{"type", "Traitement"},
                 {"statut", "Réalisé"},
                 {"date", "2024-03-10"},
                 {"cible", "Lot"},
                 {"lotId", "L1"},
                 {"geniteurId", ""},
                 {"nbMorts", "0"},
                 {"motif", ""},
                 {"produit", ""},
                 {"dose", ""},
                 {"voie", "Bain (balnéation)"},
                 {"veterinaire", ""},
                 {"cout", "0"},
                 {"delaiAttenteJours", "0"},
                 {"prochainRappel", ""},
                 {"observations", ""}};
  if (autres.is_object()) champs.update(autres);
  return champs;
}

class EssaiSante : public EssaiProduction {
 protected:
  void SetUp() override {
    EssaiProduction::SetUp();
    ecrire(kCleBassins, Json::array({bassinEssai("B1", "BAS-0001", "Étang nord")}));
    ecrire(kCleLots, Json::array({lotEssai("L1", "LOT-0001", "B1")}));
    ecrire(kCleGeniteurs, Json::array({{{"id", "G1"},
                                        {"code", "GEN-0001"},
                                        {"identifiant", "T-12"},
                                        {"nom", "Reine"},
                                        {"espece", "Clarias"},
                                        {"sexe", "Femelle"},
                                        {"statut", "Actif"}}}));
  }

  Json enregistrer(Json autres, std::string id = "", bool comptabiliser = true) {
    return appeler("sante.enregistrer", {{"id", id},
                                         {"intervention", formulaireIntervention(std::move(autres))},
                                         {"comptabiliser", comptabiliser}});
  }

  // Live count and survival of L1 as the batch screen shows them.
  std::pair<std::string, std::string> effectifEtSurvie() {
    const Json lot = reussir("lots.lister", {{"statut", "Tous"}})["lots"][0];
    return {lot["effectif"], lot["survie"]};
  }
};

}  // namespace nivoka::essais
