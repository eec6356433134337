/*
 * Checks the stock rules by calling them directly, without going through a command. The first
 * tests give literal values to the functions that touch no store. The fixture tests then run
 * creerArticleStock and mouvementerStock on a test store, inside a Transaction that the test opens
 * itself because these functions write within their caller's. They look both at the returned
 * variant and at what the store holds afterwards.
 */
#include "commerce/stocks/stock_regles.h"

#include <sqlite3.h>

#include <cmath>

#include "api/table_commandes.h"
#include "commerce/essai_commerce.h"
#include "tests/outils/refus_ecritures.h"

namespace nivoka {
namespace {

using essais::EssaiCommerce;

// The keys are written out in full, so the tests look where saved data really lies and fail if the
// rules begin writing under another key.
constexpr const char* kStocks = "nivoka-pisci-stocks-v1";
constexpr const char* kMouvements = "nivoka-pisci-stock-mouvements-v1";

// EXPECT_EQ compares doubles exactly, so a single leftover bit of noise fails a case. The value
// 0.19999999999999998 is what 0.3 − 0.1 gives in binary; taking away 0.2 leaves about −2.8e−17,
// which must become 0. An adjustment does no sum, so its entered value comes back untouched, noise
// included.
TEST(SoldeApres, SansBruitDeCalcul) {
  struct Cas {
    const char* nom;
    TypeMouvement type;
    double avant, quantite, attendu;
  };
  const Cas cas[] = {
      {"0,7 − 0,4", TypeMouvement::Sortie, 0.7, 0.4, 0.3},
      {"0,3 + 0,1", TypeMouvement::Entree, 0.3, 0.1, 0.4},
      {"0,1 + 0,2", TypeMouvement::Entree, 0.1, 0.2, 0.3},
      {"0,3 − 0,1 − 0,2 donne 0, pas −2,8e−17", TypeMouvement::Sortie, 0.19999999999999998, 0.2, 0},
      {"grandes quantités", TypeMouvement::Entree, 1234567.89, 0.01, 1234567.9},
      {"décimales saisies gardées", TypeMouvement::Entree, 0, 0.1234567, 0.1234567},
      {"ajustement : le solde saisi", TypeMouvement::Ajustement, 5, 0.30000000000000004, 0.30000000000000004},
      {"un millième de trop reste négatif", TypeMouvement::Sortie, 0.4, 0.401, -0.001},
  };
  for (const auto& c : cas) EXPECT_EQ(soldeApres(c.type, c.avant, c.quantite), c.attendu) << c.nom;
  EXPECT_TRUE(std::isnan(soldeApres(TypeMouvement::Entree, NAN, 1)));
  // 0 and −0 compare equal, so the table above cannot tell them apart; the sign needs its own
  // check.
  EXPECT_FALSE(std::signbit(soldeApres(TypeMouvement::Sortie, 0.19999999999999998, 0.2)));
}

TEST(PreparerMouvement, QuantiteTenueIllisible) {
  const struct {
    const char* nom;
    const char* article;
  } cas[] = {{"quantité absente", R"({"id":"a"})"},
             {"quantité en texte", R"({"id":"a","quantite":"beaucoup"})"}};
  for (const auto& c : cas) {
    // The entry of 1 is valid in itself, so the refusal can only come from the quantity held: an
    // absent or unreadable one is not taken as 0.
    auto resultat =
        preparerMouvement(Json::parse(c.article), {"a", TypeMouvement::Entree, 1, "Réception", ""}, "m");
    ASSERT_TRUE(std::holds_alternative<RefusStock>(resultat)) << c.nom;
    EXPECT_EQ(std::get<RefusStock>(resultat).message, "Mouvement refusé : stock insuffisant ou invalide")
        << c.nom;
  }
  // A readable text is a quantity, as the page read it.
  auto lu = preparerMouvement(Json::parse(R"({"id":"a","quantite":" 4 "})"),
                              {"a", TypeMouvement::Sortie, 4, "Vente", ""}, "m");
  ASSERT_TRUE(std::holds_alternative<StockEcrit>(lu));
  EXPECT_EQ(std::get<StockEcrit>(lu).mouvement["avant"], 4);
}

// The comparison includes equality (10 for 10) and a threshold of 0 turns the alert off even at
// quantity 0. A missing quantity raises no alert, while numbers held as text are compared as
// numbers.
TEST(EstAuSeuil, SeuilsDeCas) {
  const std::pair<const char*, bool> cas[] = {
      {R"({"quantite":10,"seuilAlerte":10})", true},   {R"({"quantite":10.5,"seuilAlerte":10})", false},
      {R"({"quantite":0,"seuilAlerte":0})", false},    {R"({"seuilAlerte":10})", false},
      {R"({"quantite":"2","seuilAlerte":"5"})", true},
  };
  for (const auto& [article, attendu] : cas) EXPECT_EQ(estAuSeuil(Json::parse(article)), attendu) << article;
}

class RegleStock : public EssaiCommerce {
 protected:
  Contexte contexte() { return Contexte{magasin(), *horloge_}; }
};

// What another module does: its own motif and instant, and the cause of a refusal to word it itself.
TEST_F(RegleStock, UnAutreModuleCreeEtSortDuStock) {
  Transaction transaction(magasin());
  Contexte ctx = contexte();
  NouvelArticle nouvel;
  // No category is given, so the item must receive "Production" by default.
  nouvel.champs = {
      {"produit", "Poisson frais"}, {"unite", "kg"}, {"emplacement", "Chambre froide / glacière"}};
  nouvel.quantite = 25;
  nouvel.motif = "Récolte REC-0001 — entrée initiale";
  nouvel.horodatage = "2025-03-01T08:00:00.000Z";
  auto cree = creerArticleStock(ctx, nouvel);
  ASSERT_TRUE(std::holds_alternative<StockEcrit>(cree));
  const StockEcrit& article = std::get<StockEcrit>(cree);
  EXPECT_EQ(article.article["categorie"], "Production");
  EXPECT_EQ(article.article["createdAt"], "2025-03-01T08:00:00.000Z");
  EXPECT_EQ(article.mouvement["createdAt"], "2025-03-01T08:00:00.000Z");
  EXPECT_EQ(article.mouvement["motif"], "Récolte REC-0001 — entrée initiale");

  DemandeMouvement vente{article.article["id"], TypeMouvement::Sortie, 30, "Vente VTE-0001 · Awa", ""};
  auto refuse = mouvementerStock(ctx, vente);
  ASSERT_TRUE(std::holds_alternative<RefusStock>(refuse));
  EXPECT_EQ(std::get<RefusStock>(refuse).cause, CauseRefusStock::StockInsuffisant);

  // Selling the full 25 after the refused 30 shows that the refusal took nothing from the balance.
  vente.quantite = 25;
  auto vendu = mouvementerStock(ctx, vente);
  ASSERT_TRUE(std::holds_alternative<StockEcrit>(vendu));
  // The request left its instant empty, so the movement takes the clock's, not the one given at
  // creation.
  EXPECT_EQ(std::get<StockEcrit>(vendu).mouvement["createdAt"], "2025-03-04T09:15:02.123Z");
  EXPECT_EQ(liste(kStocks)[0]["quantite"], 0);
  EXPECT_EQ(liste(kMouvements)[0]["id"], std::get<StockEcrit>(vendu).mouvement["id"]);
}

// The engine accepts the item list and refuses the movement list: the item must not change alone,
// even inside the command before its transaction is rolled back.
TEST_F(RegleStock, MouvementRefuseLaisseLArticleIntact) {
  ecrireTexte(kStocks, R"([{"produit":"Sel","quantite":10,"unite":"kg","id":"a","code":"STK-0001"}])");
  ecrireTexte(kMouvements, "[]");
  Contexte ctx = contexte();
  Transaction transaction(magasin());
  // Installed after both lists are seeded, since it would refuse the seed too. The item list is
  // written first, so its write has already succeeded when the movement list fails, and has to be
  // undone.
  ASSERT_TRUE(essais::refuserEcrituresDe(magasin().connexion(), kMouvements));
  auto resultat = mouvementerStock(ctx, {"a", TypeMouvement::Sortie, 3, "Perte", ""});
  ASSERT_TRUE(std::holds_alternative<RefusStock>(resultat));
  EXPECT_EQ(std::get<RefusStock>(resultat).cause, CauseRefusStock::EcritureRefusee);
  EXPECT_EQ(std::get<RefusStock>(resultat).message, kRienEnregistre);
  EXPECT_EQ(texte(kStocks), R"([{"produit":"Sel","quantite":10,"unite":"kg","id":"a","code":"STK-0001"}])");
  EXPECT_EQ(texte(kMouvements), "[]");
}

}  // namespace
}  // namespace nivoka
