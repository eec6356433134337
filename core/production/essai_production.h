#pragma once

// Shared by the pond and batch tests: the commands run through a real Noyau on a temporary data folder
// (the shared test fixture), with the clock set to a chosen local day and records seeded directly.

#include <chrono>
#include <string>
#include <vector>

#include "tests/outils/essai_noyau.h"

namespace nivoka::essais {

// A pond of 100 m² × 1 m, density 2, drying 15 days, on farm f1.
inline Json bassinEssai(const char* id, const char* code, const char* nom, Json autres = Json::object()) {
  Json bassin = {{"id", id},          {"code", code},        {"nom", nom},       {"type", "Étang en terre"},
                 {"fermeId", "f1"},   {"surface", 100},      {"profondeur", 1},  {"densiteMax", 2},
                 {"aeration", "Non"}, {"assecMinJours", 15}, {"statut", "Actif"}};
  bassin.update(autres);
  return bassin;
}

// A running batch of 1000 Tilapia at 5 g stocked on 2024-01-10.
inline Json lotEssai(const char* id, const char* code, const char* bassinId, Json autres = Json::object()) {
  Json lot = {{"id", id},
              {"code", code},
              {"nom", std::string("Lot ") + code},
              {"espece", "Tilapia"},
              {"stade", "Grossissement"},
              {"fermeId", "f1"},
              {"bassinId", bassinId},
              {"origine", "Achat"},
              {"dateEmpoissonnement", "2024-01-10"},
              {"nombreInitial", 1000},
              {"poidsMoyenInitial", 5},
              {"poidsCible", 350},
              {"statut", "En cours"},
              {"dateFin", ""},
              {"transferts", Json::array()}};
  lot.update(autres);
  return lot;
}

class EssaiProduction : public EssaiNoyau {
 protected:
  void SetUp() override {
    ecrire("nivoka-pisci-fermes-v1",
           Json::array({{{"id", "f1"}, {"code", "FRM-0001"}, {"nom", "Ferme de Say"}},
                        {{"id", "f2"}, {"code", "FRM-0002"}, {"nom", "Ferme de Gaya"}}}));
    aujourdhui("2024-03-10");
  }

  // What the other modules recorded about batch L1 (1000 Tilapia at 5 g stocked on 2024-01-10).
  void semerSuiviDeL1() {
    // 1000 stocked, 50 dead, 200 harvested, 100 sold alive; the latest sampling weighs 120 g.
    ecrire("nivoka-pisci-sante-v1", Json::array({{{"id", "S1"},
                                                  {"statut", "Réalisé"},
                                                  {"cible", "Lot"},
                                                  {"lotId", "L1"},
                                                  {"date", "2024-02-01"},
                                                  {"nbMorts", 50},
                                                  {"delaiAttenteJours", 10},
                                                  {"type", "Mortalité"},
                                                  {"motif", ""}},
                                                 {{"id", "S2"},
                                                  {"statut", "Réalisé"},
                                                  {"cible", "Lot"},
                                                  {"lotId", "L1"},
                                                  {"date", "2024-03-05"},
                                                  {"nbMorts", 0},
                                                  {"delaiAttenteJours", 10},
                                                  {"type", "Traitement"}}}));
    ecrire(
        "nivoka-pisci-production-v1",
        Json::array(
            {{{"id", "P1"}, {"lotId", "L1"}, {"nombrePoissons", 200}, {"quantite", 20}, {"unite", "kg"}}}));
    ecrire("nivoka-pisci-ventes-v1",
           Json::array({{{"id", "V1"}, {"nature", "Poissons vivants"}, {"lotId", "L1"}, {"quantite", 100}}}));
    ecrire("nivoka-pisci-echantillonnages-v1",
           Json::array({{{"id", "E1"}, {"lotId", "L1"}, {"date", "2024-02-09"}, {"poidsMoyen", 60}},
                        {{"id", "E2"}, {"lotId", "L1"}, {"date", "2024-03-09"}, {"poidsMoyen", 120}}}));
    ecrire("nivoka-pisci-distributions-v1",
           Json::array({{{"id", "D1"}, {"lotId", "L1"}, {"quantite", 100}, {"unite", "kg"}}}));
  }
};

}  // namespace nivoka::essais
