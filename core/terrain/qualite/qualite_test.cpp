/*
 * Runs the quality commands end to end and checks both their messages and what the store holds.
 * The first test follows one record through creation, modification, listing and deletion, each
 * step relying on the previous one. The second sends forms that must be refused and then confirms
 * that nothing was stored.
 */
#include "terrain/qualite/qualite.h"

#include "tests/outils/essai_noyau.h"

namespace nivoka {
namespace {

constexpr const char* kCle = "nivoka-pisci-qualite-v1";

using Qualite = essais::EssaiNoyau;

TEST_F(Qualite, ControlesEtVerdicts) {
  EXPECT_EQ(reussir("qualite.enregistrer",
                    {{"controle",
                      {{"date", "2025-03-04"}, {"produitLot", " Tilapia frais – LOT-0003 "}}}})["message"],
            "Contrôle qualité enregistré avec succès.");
  // The form sent no result and had blanks around the lot, so this record shows the default and
  // the trimming.
  Json stocke = liste(kCle)[0];
  const std::string id = stocke["id"];
  // Comparing serialized text also pins the order of the stored keys, which a comparison field by
  // field would miss.
  EXPECT_EQ(versTexteJson(stocke), R"({"id":")" + id +
                                       R"(","date":"2025-03-04","produitLot":"Tilapia frais – LOT-0003",)"
                                       R"("resultat":"À vérifier","observations":""})");
  // The observations are left out here, which is why the listing below shows "—".
  EXPECT_EQ(reussir("qualite.enregistrer", {{"id", id},
                                            {"controle",
                                             {{"date", "2025-03-04"},
                                              {"produitLot", "Tilapia frais"},
                                              {"resultat", "Non conforme"}}}})["message"],
            "Contrôle qualité modifié avec succès.");
  const Json vue = reussir("qualite.lister");
  EXPECT_EQ(vue["cartes"], Json::parse(R"({"total":1,"Conforme":0,"Non conforme":1,"À vérifier":0})"));
  EXPECT_EQ(vue["controles"][0]["observations"], "—");
  EXPECT_EQ(vue["controles"][0]["date"], "04/03/2025");
  // The model's date comes from the core's clock, so the fixture's clock must stand on this day.
  EXPECT_EQ(vue["modele"]["date"], "2025-03-04");
  EXPECT_EQ(reussir("qualite.supprimer", {{"id", id}})["message"], "Contrôle qualité supprimé avec succès.");
  EXPECT_EQ(liste(kCle), Json::array());
}

TEST_F(Qualite, ControlesDansLOrdre) {
  struct Cas {
    Json controle;
    const char* message;
  };
  // The cases follow the order of the checks: the dotted date passes the emptiness test and fails
  // validation, and "Conforme " fails because the result is compared without trimming.
  const Cas cas[] = {
      {{{"date", ""}, {"produitLot", "Tilapia"}},
       "Renseignez la date et le produit / lot avant d'enregistrer."},
      {{{"date", "2025-03-04"}, {"produitLot", "   "}},
       "Renseignez la date et le produit / lot avant d'enregistrer."},
      {{{"date", "04.03.2025"}, {"produitLot", "Tilapia"}}, "La date du contrôle n'est pas une date valide."},
      {{{"date", "2025-03-04"}, {"produitLot", "Tilapia"}, {"resultat", "Conforme "}},
       "Choisissez le résultat du contrôle parmi les trois proposés."},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(erreur(appeler("qualite.enregistrer", {{"controle", c.controle}})), c.message)
        << c.controle.dump();
  }
  // No record has this id, so the deletion returns before it reaches the write.
  EXPECT_EQ(erreur(appeler("qualite.supprimer", {{"id", "x"}})),
            "Cet enregistrement n'existe plus : rien n'a été modifié.");
  EXPECT_FALSE(texte(kCle));
}

}  // namespace
}  // namespace nivoka
