#pragma once

// Shared by the dashboard tests: today is 2025-06-15 (local), and the records are made through the real
// commands of the registry and production modules (a farmer, a farm, ponds, batches), or seeded directly
// where a case needs stored values no form writes.

#include <string>
#include <string_view>

#include "production/bassins/bassins_commandes.h"
#include "tests/outils/essai_noyau.h"

namespace nivoka::essais {

class EssaiTableauDeBord : public EssaiNoyau {
 protected:
  void SetUp() override { aujourdhui("2025-06-15"); }

  Json lire() { return reussir("tableauDeBord.lire"); }

  // The card of that label among a section's cards; null when there is none.
  static Json carte(const Json& cartes, std::string_view libelle) {
    for (const Json& carte : cartes) {
      if (carte.value("libelle", std::string()) == libelle) return carte;
    }
    return Json();
  }

  // The id of the newest record of a list, the one a command just created.
  std::string idDuDernier(std::string_view cle) { return liste(cle)[0].value("id", std::string()); }

  std::string creerPisciculteur(Json champs) {
    Json fiche = {{"prenom", "Aïcha"}, {"nom", "Moussa"}, {"statut", "Actif"}};
    if (champs.is_object()) fiche.update(champs);
    reussir("pisciculteurs.enregistrer", {{"id", ""}, {"pisciculteur", fiche}});
    return idDuDernier("nivoka-pisci-pisciculteurs-v1");
  }

  std::string creerFerme(const std::string& pisciculteurId, Json champs = Json::object()) {
    Json fiche = {{"nom", "Ferme de Say"}, {"pisciculteurId", pisciculteurId}, {"superficie", "2"}};
    if (champs.is_object()) fiche.update(champs);
    reussir("fermes.enregistrer", {{"id", ""}, {"ferme", fiche}});
    return idDuDernier("nivoka-pisci-fermes-v1");
  }

  // A pond of `surface` m² and `profondeur` m on that farm.
  std::string creerBassin(const std::string& fermeId, const char* nom, const char* surface,
                          const char* profondeur, const std::string& id = "") {
    Json champs = modeleBassin();
    champs.update({{"nom", nom}, {"fermeId", fermeId}, {"surface", surface}, {"profondeur", profondeur}});
    reussir("bassins.enregistrer", {{"id", id}, {"bassin", champs}});
    return id.empty() ? idDuDernier(kCleBassins) : id;
  }

  // A batch stocked in that pond; `champs` changes the form (espece, nombreInitial, poidsMoyenInitial…).
  std::string empoissonner(const std::string& fermeId, const std::string& bassinId, Json champs) {
    Json lot = {{"nom", "Lot"},
                {"espece", "Tilapia"},
                {"stade", "Grossissement"},
                {"fermeId", fermeId},
                {"bassinId", bassinId},
                {"origine", "Achat"},
                {"dateEmpoissonnement", "2025-05-01"},
                {"nombreInitial", "1000"},
                {"poidsMoyenInitial", "5"},
                {"poidsCible", "350"}};
    if (champs.is_object()) lot.update(champs);
    reussir("lots.enregistrer", {{"id", ""}, {"lot", lot}});
    return idDuDernier(kCleLots);
  }

  // A partial harvest of 100 fish and 25 kg of fresh fish at 1 000 FCFA the kg; `champs` changes the form.
  void recolter(const std::string& pisciculteurId, const std::string& fermeId, const std::string& lotId,
                const char* date, Json champs = Json::object()) {
    Json recolte = {{"pisciculteurId", pisciculteurId},
                    {"fermeId", fermeId},
                    {"typePeche", "Pêche partielle"},
                    {"lotId", lotId},
                    {"nombrePoissons", "100"},
                    {"produit", "Poisson frais"},
                    {"dateProduction", date},
                    {"quantite", "25"},
                    {"unite", "kg"},
                    {"prixUnitaire", "1000"},
                    {"observations", ""}};
    recolte.update(champs);
    reussir("production.enregistrer", {{"id", ""}, {"recolte", recolte}});
  }
};

}  // namespace nivoka::essais
