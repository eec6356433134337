#pragma once

// Shared by the health tests: batch L1 (1000 Tilapia stocked on 2024-01-10) running in pond B1, today
// 2024-03-10, the commands run through a real Noyau on a temporary data folder.

#include <sqlite3.h>

#include <string>

#include "production/essai_production.h"
#include "tests/outils/refus_ecritures.h"

namespace nivoka::essais {

inline constexpr std::string_view kCleSante = "nivoka-pisci-sante-v1";
inline constexpr std::string_view kCleFinances = "nivoka-pisci-finances-v1";
inline constexpr std::string_view kCleGeniteurs = "nivoka-pisci-geniteurs-v1";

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

  // The form as the page sends it: a done treatment of L1 today, every other field empty or 0.
  static Json formulaire(Json autres = Json::object()) {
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

  Json enregistrer(Json autres, std::string id = "", bool comptabiliser = true) {
    return appeler(
        "sante.enregistrer",
        {{"id", id}, {"intervention", formulaire(std::move(autres))}, {"comptabiliser", comptabiliser}});
  }

  // From now on the engine refuses every write of that key, as a full disk would.
  void refuserToutesEcritures(std::string_view cle) {
    ASSERT_TRUE(essais::refuserEcrituresDe(magasin().connexion(), cle));
  }

  // Live count and survival of L1 as the batch screen shows them.
  std::pair<std::string, std::string> effectifEtSurvie() {
    const Json lot = reussir("lots.lister", {{"statut", "Tous"}})["lots"][0];
    return {lot["effectif"], lot["survie"]};
  }
};

}  // namespace nivoka::essais
