/*
 * Runs entries into stock from a recorded harvest and checks the three records that result: item,
 * movement and posting. Harvests are mostly created through the real form command, so codes and
 * dates come out as in use, and are seeded directly only where the form would refuse them or does
 * not matter. The refusal tests also check that the stock lists were never created, as a half-made
 * entry would break the link between harvest and stock.
 */
#include "production/recoltes/recoltes_stock.h"

#include "production/recoltes/essai_recoltes.h"

namespace nivoka {
namespace {

using namespace essais;

class StockRecoltes : public EssaiRecoltes {
 protected:
  // Gives back the raw reply, so the same helper serves entries that succeed and entries that are
  // refused.
  Json entrer(const std::string& id) { return appeler("production.entrerEnStock", {{"id", id}}); }
};

TEST_F(StockRecoltes, UneEntreeCreeArticleMouvementEtEcritureAuMemeInstant) {
  const std::string id = creer(formulaire({{"quantite", "25,5"}}));
  EXPECT_EQ(entrer(id), Json::parse(R"({"ok":true,"message":"Entrée en stock STK-0001 enregistrée"})"));

  const Json article = liste(kCleStocks)[0];
  const Json attendu = Json::parse(R"({"produit":"Poisson frais","categorie":"Production","quantite":25.5,
    "unite":"kg","emplacement":"Chambre froide / glacière","seuilAlerte":0,
    "observations":"Issu de la récolte REC-0001 (LOT-0001) — Ferme de Say","code":"STK-0001",
    "createdAt":"2024-03-10T12:00:00.000Z"})");
  // Only the known fields are compared; the item's id is generated and is checked through the
  // movement and posting that refer to it.
  for (const auto& [champ, valeur] : attendu.items()) EXPECT_EQ(article[champ], valeur) << champ;

  const Json mouvement = liste(kCleMouvements)[0];
  EXPECT_EQ(mouvement["stockId"], article["id"]);
  EXPECT_EQ(mouvement["type"], "Entrée");
  EXPECT_EQ(mouvement["quantite"], 25.5);
  // The item is born with its stock already in it, so its first movement goes from 0 to 25.5.
  EXPECT_EQ(mouvement["avant"], 0);
  EXPECT_EQ(mouvement["apres"], 25.5);
  EXPECT_EQ(mouvement["motif"], "Récolte REC-0001 — entrée initiale");
  EXPECT_EQ(mouvement["createdAt"], "2024-03-10T12:00:00.000Z");

  const Json entrees = liste(kCleEntrees);
  ASSERT_EQ(entrees.size(), 1u);
  // The whole posting is compared, so an added or missing field fails the test as well.
  EXPECT_EQ(entrees[0], Json({{"productionId", id},
                              {"productionCode", "REC-0001"},
                              {"stockId", article["id"]},
                              {"stockCode", "STK-0001"},
                              {"movementId", mouvement["id"]},
                              {"quantity", 25.5},
                              {"unite", "kg"},
                              {"createdAt", "2024-03-10T12:00:00.000Z"}}));
  // A completed entry must leave no journal behind, since a journal blocks later entries.
  EXPECT_FALSE(texte(kCleJournal));
}

// Once entered, a harvest can be neither entered again, edited nor deleted. The final counts show
// that the three refusals added nothing.
TEST_F(StockRecoltes, EntreeIrreversible) {
  const std::string id = creer(formulaire({{"typePeche", "Hors lot"},
                                           {"produit", "Alevins"},
                                           {"unite", "unités"},
                                           {"fermeId", "f2"},
                                           {"pisciculteurId", "p2"}}));
  reussir("production.entrerEnStock", {{"id", id}});
  // There is no batch in brackets here, because the harvest was made outside any batch.
  EXPECT_EQ(liste(kCleStocks)[0]["observations"], "Issu de la récolte REC-0001 — Ferme de Gaya");
  EXPECT_EQ(liste(kCleStocks)[0]["emplacement"], "Bac de stockage");
  EXPECT_EQ(erreur(entrer(id)), "Entrée en stock déjà enregistrée");
  EXPECT_EQ(erreur(enregistrer(formulaire({{"quantite", "30"}}), id)),
            "Récolte entrée en stock : modification bloquée pour préserver la traçabilité");
  EXPECT_EQ(erreur(appeler("production.supprimer", {{"id", id}})),
            "Suppression refusée : récolte liée à une entrée en stock");
  EXPECT_EQ(liste(kCleStocks).size(), 1u);
  EXPECT_EQ(liste(kCleMouvements).size(), 1u);
  // The refused edit asked for 30; the 25 of the default form is still stored.
  EXPECT_EQ(liste(kCleRecoltes)[0]["quantite"], 25);
}

// The treatment of 5 March holds the fish until 15 March and the harvest falls on 8 March. In June
// the period is long over, but the harvest was made during it, so the refusal is the same.
TEST_F(StockRecoltes, DelaiDAttenteBloquePourToujours) {
  ecrire(kCleSante, Json::array({traitement("S1", "2024-03-05")}));
  const std::string id = creer(formulaire());
  const std::string refus = "Entrée refusée : délai d'attente sanitaire jusqu'au 15/03/2024";
  EXPECT_EQ(erreur(entrer(id)), refus);
  aujourdhui("2024-06-01");
  EXPECT_EQ(erreur(entrer(id)), refus);
  EXPECT_FALSE(texte(kCleStocks));
  EXPECT_FALSE(texte(kCleEntrees));
}

// A treatment given after the harvest says nothing about the fish already taken out.
TEST_F(StockRecoltes, TraitementPosterieurNeBloquePas) {
  ecrire(kCleSante, Json::array({traitement("S1", "2024-03-05")}));
  // The fish left the batch on 4 March, one day before the treatment.
  const std::string avant = creer(formulaire({{"dateProduction", "2024-03-04"}}));
  EXPECT_EQ(reussir("production.entrerEnStock", {{"id", avant}})["message"],
            "Entrée en stock STK-0001 enregistrée");
  // This harvest has the default date, inside the period, and passes because of its product: no
  // withdrawal applies to "Alevins".
  const std::string alevins = creer(formulaire({{"produit", "Alevins"}}));
  EXPECT_EQ(reussir("production.entrerEnStock", {{"id", alevins}})["message"],
            "Entrée en stock STK-0002 enregistrée");
}

// Each step removes one obstacle to reach the next check: unknown harvest, empty quantity,
// unreadable postings, then an existing posting.
TEST_F(StockRecoltes, RefusAvantToutEcriture) {
  ecrire(kCleRecoltes,
         Json::array({{{"id", "vide"}, {"code", "REC-0001"}, {"quantite", 0}, {"unite", "kg"}},
                      {{"id", "bonne"}, {"code", "REC-0002"}, {"quantite", 5}, {"produit", "Autre"}}}));
  EXPECT_EQ(erreur(entrer("absente")), "Récolte introuvable.");
  EXPECT_EQ(erreur(entrer("vide")), "Quantité récoltée invalide");
  ecrireTexte(kCleEntrees, "illisible");
  EXPECT_EQ(erreur(entrer("bonne")), "Registre des entrées de production illisible : ne pas poursuivre");
  // The unreadable text must stay as it was, so that it can still be recovered.
  EXPECT_EQ(texte(kCleEntrees), "illisible");
  // The register is readable again but already names this harvest, which now gives the duplicate
  // message.
  ecrire(kCleEntrees, Json::array({{{"productionId", "bonne"}, {"stockCode", "STK-0009"}}}));
  EXPECT_EQ(erreur(entrer("bonne")), "Entrée en stock déjà enregistrée");
  EXPECT_FALSE(texte(kCleStocks));
}

TEST_F(StockRecoltes, JournalEnAttenteBloqueLesEntrees) {
  // Invalid, so the start-up replay leaves it in place.
  ecrireTexte(kCleJournal, R"({"posting":{}})");
  // Recording a harvest still works with a journal pending; only the entry into stock is held
  // back.
  const std::string id = creer(formulaire({{"produit", "Alevins"}}));
  EXPECT_EQ(erreur(entrer(id)), "Opération précédente en attente : redémarrez NIVOKA Pisciculture");
  EXPECT_FALSE(texte(kCleStocks));
}

// The posting is the last of the three writes, so refusing it shows that the item and movement
// made just before are undone too.
TEST_F(StockRecoltes, EcritureRefuseeAnnuleArticleEtMouvement) {
  const std::string id = creer(formulaire({{"produit", "Alevins"}}));
  refuserEcritures(kCleEntrees);
  EXPECT_EQ(erreur(entrer(id)), "Enregistrement impossible : espace local indisponible");
  EXPECT_FALSE(texte(kCleStocks));
  EXPECT_FALSE(texte(kCleMouvements));
}

}  // namespace
}  // namespace nivoka
