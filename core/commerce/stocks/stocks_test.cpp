/*
 * Drives the stock commands end to end: each test sends commands through the fixture, then checks
 * the answer and what the two stored lists hold. Items are created with creer and changed with
 * mouvementer or stocks.enregistrer. New records go to the front of both lists, so index 0 is the
 * latest item or movement. The refusal tests take the stored text before the call and compare it
 * afterwards, which catches a partial write in either list.
 */
#include "commerce/stocks/stocks.h"

#include "commerce/essai_commerce.h"
#include "commerce/stocks/stock_regles.h"

namespace nivoka {
namespace {

using essais::EssaiCommerce;

constexpr const char* kStocks = "nivoka-pisci-stocks-v1";
constexpr const char* kMouvements = "nivoka-pisci-stock-mouvements-v1";

// Builds a form as a screen sends it. Quantity and threshold are Json and are mostly given as
// text, so the tests also cover how "2,5", "7abc" or an empty entry is read.
Json fiche(const std::string& produit, const Json& quantite, const std::string& unite = "kg",
           const Json& seuil = "0") {
  return {{"produit", produit},
          {"categorie", "Aliment"},
          {"quantite", quantite},
          {"unite", unite},
          {"emplacement", "Magasin à aliments"},
          {"seuilAlerte", seuil},
          {"observations", ""}};
}

class Stocks : public EssaiCommerce {
 protected:
  Json creer(const Json& article) {
    // Checked with EXPECT because ASSERT macros return without a value and do not compile in a
    // function that returns one; after a failed creation the test therefore goes on.
    Json reponse = appeler("stocks.enregistrer", {{"article", article}});
    EXPECT_EQ(reponse["ok"], true) << reponse.dump();
    return reponse["article"];
  }
  Json mouvementer(const std::string& id, const std::string& type, const Json& quantite,
                   const std::string& motif = "Inventaire") {
    // Hands back the raw answer without checking it, since the tests use it for accepted and
    // refused movements alike.
    return appeler("stocks.mouvementer",
                   {{"stockId", id}, {"type", type}, {"quantite", quantite}, {"motif", motif}});
  }
};

TEST_F(Stocks, CreationAvecQuantiteEcritLeStockInitial) {
  const Json article = creer(fiche("Granulé 3 mm", "5"));
  // Compares the whole stored text, so field order and number form count too: the typed "5" and
  // "0" must be stored as the numbers 5 and 0. The generated id is spliced in, and createdAt comes
  // from the fixture's fixed clock in UTC, one hour behind the local time shown in the history.
  EXPECT_EQ(texte(kStocks),
            R"([{"produit":"Granulé 3 mm","categorie":"Aliment","quantite":5,"unite":"kg","emplacement":)"
            R"("Magasin à aliments","seuilAlerte":0,"observations":"","id":")" +
                article["id"].get<std::string>() +
                R"(","code":"STK-0001","createdAt":"2025-03-04T09:15:02.123Z"}])");
  const Json mouvements = liste(kMouvements);
  ASSERT_EQ(mouvements.size(), 1u);
  const Json& m = mouvements[0];
  EXPECT_EQ(m["stockId"], article["id"]);
  EXPECT_EQ(m["stockCode"], "STK-0001");
  EXPECT_EQ(m["type"], "Entrée");
  EXPECT_EQ(m["quantite"], 5);
  // The opening quantity is recorded as an entry from 0 to 5, so the history accounts for the
  // stock from its first unit.
  EXPECT_EQ(m["avant"], 0);
  EXPECT_EQ(m["apres"], 5);
  EXPECT_EQ(m["motif"], "Stock initial");
  // The history shows its instant in local time, as the core writes it for the screen.
  EXPECT_EQ(reussir("stocks.lire")["mouvements"][0]["horodatage"], "04/03/2025 10:15:02");

  // Never deletable: its history names it.
  const Json suppression = appeler("stocks.supprimer", {{"id", article["id"]}});
  EXPECT_EQ(erreur(suppression), "Suppression refusée : cet article possède un historique");
  EXPECT_EQ(liste(kStocks).size(), 1u);
}

TEST_F(Stocks, CreationAZeroSansMouvementPuisSuppression) {
  const Json article = creer(fiche("Sel", "0"));
  // A creation at zero leaves the movement list absent, not stored as an empty list.
  EXPECT_FALSE(texte(kMouvements));
  // An unreadable history might name it.
  ecrireTexte(kMouvements, "{}");
  EXPECT_EQ(erreur(appeler("stocks.supprimer", {{"id", article["id"]}})),
            "L'historique des mouvements enregistré est illisible : rien n'a été enregistré.");
  // A readable history that names only another item no longer blocks the deletion.
  ecrire(kMouvements, Json::array({{{"id", "M1"}, {"stockId", "autre"}}}));
  const Json reponse = appeler("stocks.supprimer", {{"id", article["id"]}});
  EXPECT_EQ(reponse["message"], "Article supprimé");
  // Deleting the last item leaves an empty list under the key; the key itself stays.
  EXPECT_EQ(texte(kStocks), "[]");
}

TEST_F(Stocks, MouvementsDuJour) {
  const std::string id = creer(fiche("Poisson fumé", "10"))["id"];
  struct Cas {
    const char* nom;
    const char* type;
    Json quantite;
    double avant, apres;
  };
  // The cases run in order on one item and each starts from the previous result: 10, 12.5, 0, 7,
  // 0. Moving or removing one breaks the expected avant of the next. Both the comma and the point
  // are accepted as decimal mark, and an adjustment sets the quantity instead of adding to it.
  const Cas cas[] = {
      {"entrée", "Entrée", "2,5", 10, 12.5},
      {"sortie de tout ce qui est tenu", "Sortie", "12.5", 12.5, 0},
      {"ajustement", "Ajustement", "7", 0, 7},
      {"ajustement à zéro", "Ajustement", "0", 7, 0},
  };
  for (const auto& c : cas) {
    // The reason is sent with spaces around it and must be stored without them.
    const Json reponse = mouvementer(id, c.type, c.quantite, "  Inventaire  ");
    ASSERT_EQ(reponse["ok"], true) << c.nom << reponse.dump();
    EXPECT_EQ(reponse["message"], "Mouvement enregistré");
    const Json m = liste(kMouvements)[0];
    EXPECT_EQ(m["type"], c.type) << c.nom;
    EXPECT_EQ(m["avant"], c.avant) << c.nom;
    EXPECT_EQ(m["apres"], c.apres) << c.nom;
    EXPECT_EQ(m["motif"], "Inventaire") << c.nom;
    EXPECT_EQ(liste(kStocks)[0]["quantite"], c.apres) << c.nom;
  }
  // The four movements above plus the one written at creation.
  EXPECT_EQ(liste(kMouvements).size(), 5u);
}

// In binary doubles 0.7 - 0.4 + 0.1 falls slightly under 0.4, so without rounding the last exit of
// 0.4 would be refused as exceeding the stock.
TEST_F(Stocks, SortieExacteMalgreLeBruitDesDecimales) {
  const std::string id = creer(fiche("Filets", "0.7"))["id"];
  ASSERT_EQ(mouvementer(id, "Sortie", "0.4")["ok"], true);
  ASSERT_EQ(mouvementer(id, "Entrée", "0.1")["ok"], true);
  // Looks in the stored text, where a remainder such as 0.3999… would show.
  EXPECT_NE(texte(kStocks)->find(R"("quantite":0.4,)"), std::string::npos) << *texte(kStocks);
  const Json sortie = mouvementer(id, "Sortie", "0.4");
  ASSERT_EQ(sortie["ok"], true) << sortie.dump();
  EXPECT_EQ(sortie["mouvement"]["apres"], 0);
  // With exactly 0 left, even a thousandth is refused: the rounding must not let an exit go below
  // zero.
  EXPECT_EQ(erreur(mouvementer(id, "Sortie", "0.001")), "Mouvement refusé : stock insuffisant ou invalide");
  EXPECT_EQ(liste(kStocks)[0]["quantite"], 0);
}

TEST_F(Stocks, RefusDesMouvementsNeChangentRien) {
  const std::string id = creer(fiche("Granulé 2 mm", "10"))["id"];
  struct Cas {
    const char* nom;
    std::string stockId;
    const char* type;
    Json quantite;
    const char* motif;
    const char* message;
  };
  // Each case breaks one rule against a stock of 10. Zero is refused for an entry, although an
  // adjustment accepts it; "7abc" is refused whole and not read as 7; an exit of 11 is one more
  // than is held. A finite number above 10⁹ gets its own message, while "Infinity" counts as
  // invalid.
  const Cas cas[] = {
      {"article disparu", "inconnu", "Sortie", "1", "x", "Article introuvable"},
      {"entrée de zéro", id, "Entrée", "0", "x", "Quantité invalide"},
      {"quantité négative", id, "Ajustement", "-1", "x", "Quantité invalide"},
      {"quantité partielle", id, "Entrée", "7abc", "x", "Quantité invalide"},
      {"quantité vide", id, "Entrée", "", "x", "Quantité invalide"},
      {"quantité infinie", id, "Entrée", "Infinity", "x", "Quantité invalide"},
      {"une unité de plus que le stock", id, "Sortie", "11", "x",
       "Mouvement refusé : stock insuffisant ou invalide"},
      {"motif blanc", id, "Sortie", "1", "   ", "Indiquez le motif du mouvement"},
      {"entrée démesurée", id, "Entrée", "1e10", "x", "Quantité : valeur trop élevée (10⁹ au plus)."},
      {"ajustement démesuré", id, "Ajustement", "1e308", "x", "Quantité : valeur trop élevée (10⁹ au plus)."},
      {"opération inconnue", id, "Vol", "1", "x", "Opération de stock inconnue"},
  };
  // Taken once before the loop, so a case that wrote anything would also make the following cases
  // fail.
  const auto stocks = texte(kStocks);
  const auto mouvements = texte(kMouvements);
  for (const auto& c : cas) {
    EXPECT_EQ(erreur(mouvementer(c.stockId, c.type, c.quantite, c.motif)), c.message) << c.nom;
    EXPECT_EQ(texte(kStocks), stocks) << c.nom;
    EXPECT_EQ(texte(kMouvements), mouvements) << c.nom;
  }
}

TEST_F(Stocks, RefusDesFiches) {
  const Json article = creer(fiche("Granulé 2 mm", "10"));
  const std::string id = article["id"];
  struct Cas {
    const char* nom;
    std::string id;
    Json saisie;
    const char* message;
  };
  // An empty id here means a creation. Blank, negative, partial or infinite entries share one
  // message, while values above 10⁹ name the field at fault. The last two cases are edits: one of
  // an id that does not exist, one that is valid except for its unit, kg to sacs.
  const Cas cas[] = {
      {"produit blanc", "", fiche("   ", "1"), "Vérifiez le produit et les quantités."},
      {"quantité négative", "", fiche("Sel", "-1"), "Vérifiez le produit et les quantités."},
      {"quantité partielle", "", fiche("Sel", "7abc"), "Vérifiez le produit et les quantités."},
      {"seuil vide", "", fiche("Sel", "1", "kg", ""), "Vérifiez le produit et les quantités."},
      {"seuil infini", "", fiche("Sel", "1", "kg", "Infinity"), "Vérifiez le produit et les quantités."},
      {"quantité démesurée", "", fiche("Sel", "1e10"),
       "Quantité initiale : valeur trop élevée (10⁹ au plus)."},
      {"seuil démesuré", "", fiche("Sel", "1", "kg", "1e308"),
       "Seuil d’alerte : valeur trop élevée (10⁹ au plus)."},
      {"fiche disparue", "inconnu", fiche("Sel", "1"), "Article introuvable"},
      {"changement d’unité", id, fiche("Granulé 2 mm", "10", "sacs"),
       "Changement d’unité interdit : créez une nouvelle fiche pour éviter une incohérence d’historique."},
  };
  const auto stocks = texte(kStocks);
  for (const auto& c : cas) {
    Json arguments = {{"article", c.saisie}};
    // The argument is left out, not sent empty, because a missing id is what makes the command
    // create.
    if (!c.id.empty()) arguments["id"] = c.id;
    EXPECT_EQ(erreur(appeler("stocks.enregistrer", arguments)), c.message) << c.nom;
    EXPECT_EQ(texte(kStocks), stocks) << c.nom;
  }
  EXPECT_EQ(erreur(appeler("stocks.supprimer", {{"id", "inconnu"}})), "Article introuvable");
}

// An edit changes the form's fields on the stored record and does not rebuild it, so fields the
// form does not know must survive.
TEST_F(Stocks, ModificationGardeQuantiteChampsInconnusEtAnciensMouvements) {
  const std::string id = creer(fiche("Granulé", "4"))["id"];
  Json stocke = liste(kStocks);
  // Written straight into the stored list, since no form field can set it.
  stocke[0]["fournisseurHabituel"] = "Tillabéri";
  ecrireTexte(kStocks, versTexteJson(stocke));
  // The quantity 999 is there to be ignored: an edit leaves the stock at 4, as only movements
  // change it and leave a trace.
  Json saisie = fiche("  Granulé flottant  ", "999");
  saisie["seuilAlerte"] = "2,5";
  const Json reponse = appeler("stocks.enregistrer", {{"id", id}, {"article", saisie}});
  ASSERT_EQ(reponse["message"], "Fiche article modifiée") << reponse.dump();
  const Json article = liste(kStocks)[0];
  EXPECT_EQ(article["produit"], "Granulé flottant");
  EXPECT_EQ(article["quantite"], 4);
  EXPECT_EQ(article["seuilAlerte"], 2.5);
  EXPECT_EQ(article["fournisseurHabituel"], "Tillabéri");
  EXPECT_EQ(article["code"], "STK-0001");
  // The movement keeps the product name it was written with, even after the item is renamed.
  EXPECT_EQ(liste(kMouvements)[0]["produit"], "Granulé");
}

TEST_F(Stocks, VueCartesSeuilsEtRecherche) {
  creer(fiche("Tilapia frais", "2", "tonnes"));
  creer(fiche("Tilapia fumé", "500"));
  creer(fiche("Eau de javel", "3", "litres"));
  creer(fiche("Granulé", "10", "sacs", "10"));
  creer(fiche("Granulé", "0", "sacs"));
  const Json vue = appeler("stocks.lire");
  // 2 tonnes and 500 kg make 2500 kg; the bags add up to 10 + 0. The two "Granulé" items count as
  // one product, hence 4 for 5 items. The only alert is the item holding 10 with a threshold of
  // 10, since reaching the threshold is enough.
  EXPECT_EQ(vue["cartes"],
            Json::parse(R"({"lignes":5,"quantiteTotaleKg":2500,)"
                        R"("autresUnites":[{"unite":"litres","total":3},{"unite":"sacs","total":10}],)"
                        R"("produits":4,"alertes":1})"));
  // Five items were created, so the newest, STK-0005, is at index 0 and the fourth at index 1.
  EXPECT_EQ(vue["articles"][1]["article"]["code"], "STK-0004");
  EXPECT_EQ(vue["articles"][1]["auSeuil"], true);
  EXPECT_EQ(vue["articles"][0]["auSeuil"], false);  // threshold 0: never
  // Four movements for five items: the one created at 0 wrote none.
  EXPECT_EQ(vue["mouvements"].size(), 4u);
  EXPECT_EQ(vue["mouvements"][0]["unite"], "sacs");

  const Json cherche = appeler("stocks.lire", {{"recherche", "  TILAPIA "}});
  // Case and outer spaces are ignored, and both tilapia items match; nombreArticles still counts
  // the whole register.
  EXPECT_EQ(cherche["articles"].size(), 2u);
  EXPECT_EQ(cherche["nombreArticles"], 5);
  EXPECT_EQ(cherche["mouvements"].size(), 4u);  // the history is not filtered

  // The history comes a page at a time, newest first, with the full count.
  const Json page = appeler("stocks.lire", {{"limiteMouvements", 3}});
  EXPECT_EQ(page["nombreMouvements"], 4);
  ASSERT_EQ(page["mouvements"].size(), 3u);
  EXPECT_EQ(page["mouvements"][0], vue["mouvements"][0]);
  EXPECT_EQ(appeler("stocks.lire", {{"limiteMouvements", 0}})["mouvements"].size(), 4u);  // the default
}

// The items come a page at a time in stored order, with the count of those the search keeps; the cards
// and the history stay those of the whole register.
TEST_F(Stocks, ArticlesParPagesAvecLeurNombre) {
  for (const char* produit : {"Sel", "Granulé 2 mm", "Chaux", "Granulé 4 mm", "Granulé 6 mm"})
    creer(fiche(produit, "1"));
  struct Cas {
    Json arguments;
    std::vector<std::string> codes;
    int nombre;
  };
  // The limit cuts the rows but not the count: "granulé" matches items 2, 4 and 5, so a page of 2
  // shows 5 and 4 with a count of 3. The code can be searched as well, in lower case.
  const Cas cas[] = {
      {{{"limite", 2}}, {"STK-0005", "STK-0004"}, 5},
      {{{"limite", 2}, {"recherche", "granulé"}}, {"STK-0005", "STK-0004"}, 3},
      {{{"limite", 200}, {"recherche", " GRANULÉ "}}, {"STK-0005", "STK-0004", "STK-0002"}, 3},
      {{{"recherche", "stk-0003"}}, {"STK-0003"}, 1},
      {{{"recherche", "riz"}}, {}, 0},
  };
  for (const Cas& c : cas) {
    const Json vue = appeler("stocks.lire", c.arguments);
    std::vector<std::string> codes;
    for (const Json& ligne : vue["articles"]) codes.push_back(ligne["article"]["code"]);
    EXPECT_EQ(codes, c.codes) << c.arguments;
    EXPECT_EQ(vue["nombreLignes"], c.nombre) << c.arguments;
    EXPECT_EQ(vue["nombreArticles"], 5) << c.arguments;
    EXPECT_EQ(vue["cartes"]["lignes"], 5) << c.arguments;
    // Five items of 1 kg each, whatever the search keeps.
    EXPECT_EQ(vue["cartes"]["quantiteTotaleKg"], 5) << c.arguments;
    EXPECT_EQ(vue["nombreMouvements"], 5) << c.arguments;
  }
}

TEST_F(Stocks, RegistreIllisibleJamaisEcrase) {
  // Text that does not parse must never be taken for an empty register, or the next creation would
  // replace it.
  ecrireTexte(kStocks, "pas du JSON");
  EXPECT_EQ(erreur(appeler("stocks.enregistrer", {{"article", fiche("Sel", "1")}})),
            "Le registre des stocks enregistré est illisible : rien n'a été enregistré.");
  EXPECT_EQ(texte(kStocks), "pas du JSON");
  EXPECT_EQ(appeler("stocks.lire")["avertissement"],
            "Le registre des stocks enregistré est illisible : il est conservé tel quel et ne peut pas être "
            "modifié.");
}

// One unreadable row is enough to lock the whole history, and the exit must then leave the item's
// quantity alone too, so that stock and history stay in step.
TEST_F(Stocks, HistoriqueAvecUneLigneIllisibleJamaisEcrase) {
  const std::string id = creer(fiche("Sel", "10"))["id"];
  ecrireIllisible(kMouvements, Illisible::Ligne);
  const auto stocks = texte(kStocks);
  const auto mouvements = texte(kMouvements);
  EXPECT_EQ(erreur(appeler("stocks.mouvementer",
                           {{"stockId", id}, {"type", "Sortie"}, {"quantite", "1"}, {"motif", "Perte"}})),
            "L'historique des mouvements enregistré est illisible : rien n'a été enregistré.");
  EXPECT_EQ(texte(kStocks), stocks);
  EXPECT_EQ(texte(kMouvements), mouvements);
  // The same warning is shown whichever of the two lists is unreadable.
  EXPECT_EQ(appeler("stocks.lire")["avertissement"],
            "Le registre des stocks enregistré est illisible : il est conservé tel quel et ne peut pas être "
            "modifié.");
}

TEST_F(Stocks, EcritureRefuseeAnnonceQueRienNEstEnregistre) {
  const std::string id = creer(fiche("Sel", "10"))["id"];
  const auto stocks = texte(kStocks);
  const auto mouvements = texte(kMouvements);
  // A second store opened read-only on the same base: the movement itself is valid, so it is the
  // write that fails.
  Magasin lectureSeule(base(), Magasin::Mode::LectureSeule);
  const Json reponse =
      appelerSur(lectureSeule, "stocks.mouvementer",
                 {{"stockId", id}, {"type", "Sortie"}, {"quantite", "1"}, {"motif", "Perte"}});
  EXPECT_EQ(erreur(reponse), "L'enregistrement a échoué : rien n'a été enregistré.");
  EXPECT_EQ(texte(kStocks), stocks);
  EXPECT_EQ(texte(kMouvements), mouvements);
}

}  // namespace
}  // namespace nivoka
