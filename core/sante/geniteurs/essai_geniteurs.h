#pragma once

// Shared by the broodstock and hatchery tests: ponds B1 (farm f1) and B2 (farm f2), today 2024-03-10,
// the commands run through a real Noyau on a temporary data folder.

#include <string>

#include "production/essai_production.h"

namespace nivoka::essais {

// A stored active breeder of farm f1 entered on 2024-01-01.
inline Json geniteurEssai(const char* id, const char* identifiant, const char* sexe,
                          const char* espece = "Clarias", Json autres = Json::object()) {
  Json geniteur = {{"id", id},
                   {"code", std::string("GEN-") + id},
                   {"identifiant", identifiant},
                   {"nom", ""},
                   {"espece", espece},
                   {"souche", "Souche locale"},
                   {"sexe", sexe},
                   {"dateNaissance", ""},
                   {"poids", 0},
                   {"fermeId", "f1"},
                   {"bassinId", ""},
                   {"dateEntree", "2024-01-01"},
                   {"statut", "Actif"},
                   {"dateSortie", ""},
                   {"motifSortie", ""}};
  geniteur.update(autres);
  return geniteur;
}

class EssaiGeniteurs : public EssaiProduction {
 protected:
  void SetUp() override {
    EssaiProduction::SetUp();
    ecrire(kCleBassins, Json::array({bassinEssai("B1", "BAS-0001", "Étang nord"),
                                     bassinEssai("B2", "BAS-0002", "Bac de Gaya", {{"fermeId", "f2"}}),
                                     bassinEssai("B3", "BAS-0003", "Vieux bac", {{"statut", "Inactif"}})}));
  }

  // The card form as the page sends it: a female Clarias of farm f1, every other field empty or 0.
  static Json formulaire(Json autres = Json::object()) {
    Json champs = {{"identifiant", "CL-F-012"},
                   {"nom", ""},
                   {"espece", "Clarias"},
                   {"souche", ""},
                   {"sexe", "Femelle"},
                   {"poids", "0"},
                   {"dateNaissance", ""},
                   {"naissanceEstimee", false},
                   {"origine", "Produit sur place"},
                   {"fermeId", "f1"},
                   {"bassinId", ""},
                   {"dateEntree", "2024-03-10"},
                   {"signes", ""},
                   {"observations", ""}};
    champs.update(autres);
    return champs;
  }

  Json enregistrerGeniteur(Json autres = Json::object(), std::string id = "") {
    return appeler("geniteurs.enregistrer", {{"id", id}, {"geniteur", formulaire(std::move(autres))}});
  }
};

}  // namespace nivoka::essais
