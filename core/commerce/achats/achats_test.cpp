/*
 * Runs purchases through the named commands and reads the stored lists back, to check that one
 * command writes the purchase, its expense and its stock entry or batch together, or nothing at
 * all. The fixture seeds a farm, three ponds in different states, two batches and one health item;
 * each test then changes only the form fields it is about. Further tests cover the panel, the
 * form's choices and the printed order. Expected values depend on the test clock, which stands on
 * 2025-03-04, and on the seeded codes, from which the next numbers follow.
 */
#include "commerce/achats/achats.h"

#include "commerce/essai_commerce.h"
#include "production/essai_production.h"

namespace nivoka {
namespace {

using essais::bassinEssai;
using essais::EssaiCommerce;
using essais::lotEssai;

// Raw storage keys, so that a test can read a list, break its text or refuse its writes without
// going through the commands.
constexpr const char* kAchats = "nivoka-pisci-achats-v1";
constexpr const char* kStocks = "nivoka-pisci-stocks-v1";
constexpr const char* kMouvements = "nivoka-pisci-stock-mouvements-v1";
constexpr const char* kLots = "nivoka-pisci-lots-v1";
constexpr const char* kFinances = "nivoka-pisci-finances-v1";

// Shared starting data plus a helper that submits a complete, mostly valid form.
class Achats : public EssaiCommerce {
 protected:
  void SetUp() override {
    ecrire("nivoka-pisci-fermes-v1",
           Json::array({{{"id", "f1"}, {"code", "FRM-0001"}, {"nom", "Ferme de Say"}}}));
    // B1 free, B2 emptied on 2025-03-01 (drying 15 days), B3 holding a running batch.
    ecrire(
        "nivoka-pisci-bassins-v1",
        Json::array({bassinEssai("B1", "BAS-0001", "Étang nord"), bassinEssai("B2", "BAS-0002", "Étang sud"),
                     bassinEssai("B3", "BAS-0003", "Bac 3", {{"fermeId", "f2"}})}));
    // The harvested batch is what puts B2 in drying, and the running one is what occupies B3. With
    // LOT-0002 the highest code, the next batch created is LOT-0003.
    ecrire(kLots,
           Json::array({lotEssai("L1", "LOT-0001", "B2", {{"statut", "Récolté"}, {"dateFin", "2025-03-01"}}),
                        lotEssai("L2", "LOT-0002", "B3")}));
    // The only item is a health product: feed purchases therefore find nothing to add to and must
    // name a new item.
    ecrire(kStocks, Json::array({{{"id", "S1"},
                                  {"code", "STK-0001"},
                                  {"produit", "Sel"},
                                  {"categorie", "Santé"},
                                  {"quantite", 4},
                                  {"unite", "kg"},
                                  {"seuilAlerte", 0}}}));
  }

  // Submits the default form with `champs` laid over it. The defaults hold text as a user types
  // it, with blanks around the supplier and a space inside "12 500", so every call that keeps them
  // also exercises trimming and number reading. The quantity is "0" on purpose: a stock purchase
  // must give its own, while a fish purchase passes with the defaults alone.
  Json acheter(Json champs) {
    Json achat = {{"date", "2025-03-04"},
                  {"fournisseur", " Provenderie de Say "},
                  {"nature", "Aliments"},
                  {"libelle", ""},
                  {"montant", "12 500"},
                  {"modePaiement", "Espèces"},
                  {"observations", ""},
                  {"stockId", ""},
                  {"nouvelArticle", ""},
                  {"uniteArticle", "kg"},
                  {"quantite", "0"},
                  {"nombre", "1000"},
                  {"espece", "Tilapia"},
                  {"souche", ""},
                  {"stade", "Grossissement"},
                  {"poidsMoyen", "5"},
                  {"nomLot", ""},
                  {"bassinId", "B1"},
                  {"fermeId", "f1"}};
    achat.update(champs);
    return appeler("achats.enregistrer", {{"achat", achat}});
  }
};

// Follows one feed purchase through the four lists it touches: item, movement, expense and
// purchase.
TEST_F(Achats, AlimentNouvelArticleEntreEnStockAvecSaDepense) {
  const Json reponse = acheter({{"quantite", "25"}, {"nouvelArticle", " Granulé 2 mm "}});
  ASSERT_EQ(reponse["message"], "Achat ACH-0001 enregistré · dépense FIN-0001 · entrée en stock")
      << reponse.dump();

  // The new item is at the head of the list, ahead of the seeded one.
  const Json article = liste(kStocks)[0];
  EXPECT_EQ(article["produit"], "Granulé 2 mm");
  EXPECT_EQ(article["categorie"], "Aliment");
  EXPECT_EQ(article["emplacement"], "Magasin à aliments");
  EXPECT_EQ(article["quantite"], 25);
  EXPECT_EQ(article["observations"], "Créé par l'achat ACH-0001");
  const Json mouvement = liste(kMouvements)[0];
  EXPECT_EQ(mouvement["type"], "Entrée");
  EXPECT_EQ(mouvement["avant"], 0);
  EXPECT_EQ(mouvement["apres"], 25);
  EXPECT_EQ(mouvement["motif"], "Achat ACH-0001 · Provenderie de Say");

  // No label was typed, so the expense shows the one built from the item, its quantity and its
  // unit, between the purchase code and the trimmed supplier.
  const Json depense = liste(kFinances)[0];
  EXPECT_EQ(depense["type"], "Dépense");
  EXPECT_EQ(depense["categorie"], "Aliment");
  EXPECT_EQ(depense["montant"], 12500);
  EXPECT_EQ(depense["libelle"], "Achat ACH-0001 · Granulé 2 mm (25 kg) · Provenderie de Say");
  EXPECT_EQ(depense["origine"], "Achat ACH-0001");

  const Json achat = liste(kAchats)[0];
  // Compares the whole text, which fixes the order of the fields and the way numbers are written
  // (25, not 25.0) as well as the values. The generated ids are spliced in from the records they
  // point to, which proves the links at the same time.
  EXPECT_EQ(
      versTexteJson(achat),
      R"({"id":")" + achat["id"].get<std::string>() +
          R"(","code":"ACH-0001","date":"2025-03-04","fournisseur":"Provenderie de Say","nature":"Aliments",)"
          R"x("libelle":"Granulé 2 mm (25 kg)","quantite":25,"unite":"kg","montant":12500,)x"
          R"("modePaiement":"Espèces","financeId":")" +
          depense["id"].get<std::string>() + R"(","financeCode":"FIN-0001","stockId":")" +
          article["id"].get<std::string>() + R"(","movementId":")" + mouvement["id"].get<std::string>() +
          R"(","lotId":"","observations":"","createdAt":"2025-03-04T09:15:02.123Z"})");
  // Nothing else was written: the batches are as they were.
  EXPECT_EQ(liste(kLots).size(), 2u);
}

// The comma in "2,5" is read as a decimal mark, and 4 + 2.5 gives 6.5. The label writes the same
// quantity with a point.
TEST_F(Achats, ProduitDeSanteAugmenteLArticleChoisiDeSaCategorieSeulement) {
  ASSERT_EQ(acheter({{"nature", "Produits de santé"}, {"stockId", "S1"}, {"quantite", "2,5"}})["ok"], true);
  EXPECT_EQ(liste(kStocks)[0]["quantite"], 6.5);
  const Json mouvement = liste(kMouvements)[0];
  EXPECT_EQ(mouvement["avant"], 4);
  EXPECT_EQ(mouvement["apres"], 6.5);
  EXPECT_EQ(liste(kAchats)[0]["libelle"], "Sel (2.5 kg)");
  EXPECT_EQ(liste(kFinances)[0]["categorie"], "Santé et traitements");

  // A health item chosen for feed is not used: the purchase then needs a new item's name.
  EXPECT_EQ(erreur(acheter({{"stockId", "S1"}, {"quantite", "3"}})),
            "Choisissez un article existant ou nommez le nouvel article");
  // Still the one purchase from the start of the test: the refused one left no record.
  EXPECT_EQ(liste(kAchats).size(), 1u);
}

// A fish purchase creates a batch numbered after the seeded ones, and the purchase keeps that
// batch's id.
TEST_F(Achats, AlevinsCreentUnLotDansLeBassinChoisi) {
  const Json reponse = acheter({{"nature", "Alevins / juvéniles"}, {"nombre", "1 000"}, {"bassinId", "B1"}});
  ASSERT_EQ(reponse["message"], "Achat ACH-0001 enregistré · dépense FIN-0001 · lot LOT-0003 empoissonné")
      << reponse.dump();
  const Json lot = liste(kLots)[0];
  EXPECT_EQ(lot["code"], "LOT-0003");
  EXPECT_EQ(lot["nom"], "Tilapia acheté ACH-0001");
  EXPECT_EQ(lot["origine"], "Achat");
  EXPECT_EQ(lot["fournisseur"], "Provenderie de Say");
  EXPECT_EQ(lot["dateEmpoissonnement"], "2025-03-04");
  EXPECT_EQ(lot["nombreInitial"], 1000);
  // Not a form field: the target weight comes with the species.
  EXPECT_EQ(lot["poidsCible"], 350);
  EXPECT_EQ(lot["fermeId"], "f1");
  EXPECT_EQ(lot["observations"], "Acheté à Provenderie de Say (ACH-0001)");
  const Json achat = liste(kAchats)[0];
  // The default stage is "Grossissement", hence "juvéniles". The thousands separator is a narrow
  // no-break space, so a plain space here would not match.
  EXPECT_EQ(achat["libelle"], "1\u202F000 juvéniles de tilapia");
  EXPECT_EQ(achat["unite"], "poisson(s)");
  EXPECT_EQ(achat["lotId"], lot["id"]);
  EXPECT_EQ(liste(kFinances)[0]["categorie"], "Achat d'alevins");
  // The new batch is a batch like any other: its screen lists it.
  EXPECT_EQ(reussir("lots.lister", {{"statut", "Tous"}})["lots"].size(), 3u);

  // Into a pond already in production: it joins the running batch, on that pond's farm; the stage and
  // the strain shape the label.
  const Json second = acheter({{"nature", "Alevins / juvéniles"},
                               {"bassinId", "B3"},
                               {"stade", "Alevinage"},
                               {"souche", "Souche GIFT"},
                               {"nomLot", " Lot GIFT "}});
  ASSERT_EQ(second["ok"], true) << second.dump();
  EXPECT_EQ(liste(kAchats)[0]["libelle"], "1\u202F000 alevins de tilapia Souche GIFT");
  EXPECT_EQ(liste(kLots)[0]["nom"], "Lot GIFT");
  EXPECT_EQ(liste(kLots)[0]["fermeId"], "f2");
}

// Each row breaks one rule against the default form and expects its exact message; the lists are
// compared once, after all the rows.
TEST_F(Achats, RefusDansLOrdreSansRienEcrire) {
  const Json alevins = {{"nature", "Alevins / juvéniles"}};
  // Takes both objects by value, so the shared `alevins` base stays unchanged from row to row.
  auto avec = [](Json base, Json champs) {
    base.update(champs);
    return base;
  };
  // Some rows sit right on a limit: 2025-03-05 is the day after the test clock, 2025-02-30 is not
  // in the calendar, "0,4" rounds to 0 and 10 000 001 is one fish too many. B2 was emptied on
  // 2025-03-01, so its 15 days of drying end on the 16th.
  const struct {
    Json champs;
    const char* message;
  } cas[] = {
      {{{"fournisseur", "  "}}, "Achat refusé : fournisseur, date ou montant invalide"},
      {{{"date", "2025-03-05"}}, "Achat refusé : fournisseur, date ou montant invalide"},
      {{{"date", "2025-02-30"}}, "Achat refusé : fournisseur, date ou montant invalide"},
      {{{"montant", "0"}}, "Achat refusé : fournisseur, date ou montant invalide"},
      {{{"montant", "0,4"}}, "Achat refusé : fournisseur, date ou montant invalide"},
      {{{"montant", "abc"}}, "Achat refusé : fournisseur, date ou montant invalide"},
      {{{"nature", "Matériel"}, {"libelle", " "}}, "Décrivez l'objet de l'achat"},
      {{{"quantite", "0"}, {"nouvelArticle", "Granulé"}}, "Indiquez la quantité achetée"},
      {{{"quantite", "3"}}, "Choisissez un article existant ou nommez le nouvel article"},
      {avec(alevins, {{"nombre", "10 000 001"}}), "Nombre de poissons invalide"},
      {avec(alevins, {{"nombre", "12,5"}}), "Nombre de poissons invalide"},
      {avec(alevins, {{"poidsMoyen", "0"}}), "Poids moyen des alevins invalide (en grammes)"},
      {avec(alevins, {{"bassinId", ""}}), "Choisissez le bassin d’empoissonnement"},
      {avec(alevins, {{"bassinId", "B2"}}), "Bassin en assec : prêt le 16/03/2025"},
  };
  const Json avant = {liste(kStocks), liste(kLots)};
  for (const auto& c : cas) {
    EXPECT_EQ(erreur(acheter(c.champs)), c.message) << c.champs.dump();
  }
  EXPECT_EQ(Json({liste(kStocks), liste(kLots)}), avant);
  // Stronger than an empty list: the key was never written.
  EXPECT_FALSE(texte(kAchats).has_value());
  EXPECT_FALSE(texte(kFinances).has_value());
  EXPECT_FALSE(texte(kMouvements).has_value());

  // With its label, equipment makes only the expense and the purchase.
  ASSERT_EQ(acheter({{"nature", "Matériel"}, {"libelle", "Filet de pêche 20 m"}})["ok"], true);
  EXPECT_EQ(liste(kFinances)[0]["categorie"], "Matériel");
  EXPECT_EQ(liste(kAchats)[0]["libelle"], "Filet de pêche 20 m");
  // Equipment leaves no movement, and the next check shows that items and batches did not change
  // either.
  EXPECT_FALSE(texte(kMouvements).has_value());
  EXPECT_EQ(Json({liste(kStocks), liste(kLots)}), avant);
}

// The refused list is the one written last, so by then the stock entry or the batch and the
// expense have already been made. The test passes only if all of them are undone.
TEST_F(Achats, UneEcritureRefuseeNeLaisseNiStockNiLotNiDepense) {
  const Json avant = {liste(kStocks), liste(kLots)};
  refuserEcritures(kAchats);
  EXPECT_EQ(erreur(acheter({{"quantite", "25"}, {"nouvelArticle", "Granulé 2 mm"}})),
            "Enregistrement impossible : aucun achat validé");
  // Same failure by the other path, where a batch rather than a stock item has to disappear.
  EXPECT_EQ(erreur(acheter({{"nature", "Alevins / juvéniles"}})),
            "Enregistrement impossible : aucun achat validé");
  EXPECT_EQ(Json({liste(kStocks), liste(kLots)}), avant);
  EXPECT_FALSE(texte(kFinances).has_value());
  EXPECT_FALSE(texte(kMouvements).has_value());
}

// Uses a fish purchase because that nature needs all three lists: purchases, finances and batches.
TEST_F(Achats, UnRegistreIllisibleEstGardeEtRienNEstEcrit) {
  for (const char* cle : {kAchats, kFinances, kLots}) {
    SCOPED_TRACE(cle);
    const auto avant = texte(cle);
    ecrireTexte(cle, "pas du JSON");
    EXPECT_EQ(erreur(acheter({{"nature", "Alevins / juvéniles"}})),
              "Enregistrement impossible : aucun achat validé");
    // The unreadable text must survive as it was, not be replaced by a new list holding only this
    // purchase.
    EXPECT_EQ(texte(cle), "pas du JSON");
    if (avant) ecrireTexte(cle, *avant);
  }
}

TEST_F(Achats, PanneauEtBonDAchat) {
  // B1 is the only pond free at the start, since B2 is drying and B3 holds a batch.
  EXPECT_EQ(reussir("achats.choix")["nouvelAchat"]["bassinId"], "B1");
  // The supplier carries markup so that the printed order can be checked for escaping further
  // down. The purchase adds 1 kg to the seeded 4 kg, which explains the "5 kg" in the item search
  // below.
  ASSERT_EQ(acheter({{"fournisseur", "<b>Awa & fils</b>"},
                     {"nature", "Produits de santé"},
                     {"stockId", "S1"},
                     {"quantite", "1"}})["ok"],
            true);
  // With the defaults this goes into B1 and occupies it, so that no pond is left to propose
  // afterwards.
  ASSERT_EQ(acheter({{"nature", "Alevins / juvéniles"}})["ok"], true);
  const Json vue = reussir("achats.lire");
  ASSERT_EQ(vue["nombreAchats"], 2);
  EXPECT_EQ(codes(vue["achats"]), (std::vector<std::string>{"ACH-0002", "ACH-0001"}));
  // A page of the newest, with the count of all; the sales screen's card adds up every purchase.
  const Json page = reussir("achats.lire", {{"limite", 1}});
  // The limit shortens the rows only; the count still covers both purchases.
  EXPECT_EQ(codes(page["achats"]), (std::vector<std::string>{"ACH-0002"}));
  EXPECT_EQ(page["nombreAchats"], 2);
  EXPECT_EQ(reussir("ventes.lire")["cartes"]["achats"]["detail"], "2 achat(s) · dépenses liées");
  // Links show codes rather than ids: the expense first, then the batch or the stock item.
  EXPECT_EQ(vue["achats"][0]["liens"], "FIN-0002 · LOT-0003");
  EXPECT_EQ(vue["achats"][1]["liens"], "FIN-0001 · STK-0001");
  EXPECT_EQ(vue["achats"][1]["montant"], "12\u202F500 FCFA");
  EXPECT_EQ(vue["achats"][1]["date"], "04/03/2025");
  // The form starts on the first free pond and its farm (none left once B1 was stocked), and on the first
  // feed item (none here).
  // The panel carries no form choices: the form asks for its defaults, then searches its items and ponds.
  EXPECT_FALSE(vue.contains("choix") || vue.contains("nouvelAchat"));
  const Json nouvelAchat = reussir("achats.choix")["nouvelAchat"];
  EXPECT_EQ(nouvelAchat["bassinId"], "");
  EXPECT_EQ(nouvelAchat["fermeId"], "f1");
  EXPECT_EQ(nouvelAchat["stockId"], "");
  // A switch to health products starts on the one health item.
  EXPECT_EQ(reussir("achats.choix")["choix"]["natures"][2]["stockId"], "S1");
  EXPECT_EQ(reussir("achats.options", {{"champ", "stockId"}, {"categorie", "Santé"}})["options"],
            Json::parse(R"j([{"valeur":"S1","libelle":"STK-0001 · Sel (5 kg)"}])j"));
  // Without the health category the search finds nothing, although S1 exists.
  EXPECT_EQ(reussir("achats.options", {{"champ", "stockId"}})["nombreTotal"], 0);
  EXPECT_EQ(reussir("achats.options", {{"champ", "bassinId"}})["options"][0]["fermeId"], "f1");

  const Json bon = reussir("achats.bon", {{"id", vue["achats"][1]["id"]}});
  EXPECT_EQ(bon["reference"], "ACH-0001");
  EXPECT_EQ(bon["kind"], "Bon d'achat");
  const std::string html = bon["html"];
  // Both halves are needed: the escaped supplier must be present, and the raw tag must be absent.
  EXPECT_NE(html.find("&lt;b&gt;Awa &amp; fils&lt;/b&gt;"), std::string::npos);
  EXPECT_EQ(html.find("<b>Awa"), std::string::npos);
  EXPECT_NE(html.find("FIN-0001 · STK-0001"), std::string::npos);
  EXPECT_EQ(erreur(appeler("achats.bon", {{"id", "inconnu"}})), "Achat introuvable");

  // 1 000 fish of 2.5 g make 2 500 g, shown as 2,5 kg.
  EXPECT_EQ(
      reussir("achats.indication", {{"nombre", "1 000"}, {"poidsMoyen", "2,5"}})["texte"],
      "Un nouveau lot de 1\u202F000 poissons sera créé dans Lots de poissons (origine « Achat »), biomasse "
      "de départ 2,5 kg.");
}

// Juveniles put into a pond without a farm go to the farm the form names, which must be stored.
TEST_F(Achats, AlevinsVersUneFermeInconnueRefuses) {
  // Replaces the seeded ponds with a single one that has no farm, so that the form's farm is the
  // one used.
  ecrire("nivoka-pisci-bassins-v1",
         Json::array({bassinEssai("B1", "BAS-0001", "Étang nord", {{"fermeId", ""}})}));
  const std::string lots = *texte(kLots);
  EXPECT_EQ(erreur(acheter({{"nature", "Alevins / juvéniles"}, {"bassinId", "B1"}, {"fermeId", "disparue"}})),
            "Ferme inconnue.");
  // Compares the stored text itself, so even an equivalent rewrite of the list would be noticed.
  EXPECT_EQ(*texte(kLots), lots);
  EXPECT_FALSE(texte(kAchats).has_value());
}

// Which nature makes a batch, a stock entry or only its expense is the core's answer, with the form's texts.
TEST_F(Achats, NaturesEtCeQuEllesCreent) {
  const Json natures = reussir("achats.choix")["choix"]["natures"];
  // Stops the test on a wrong count, since the loop indexes `cas` with the same position.
  ASSERT_EQ(natures.size(), 5u);
  // Rows follow the order of kNaturesAchat. The label is optional exactly where the purchase can
  // build one from its item or its fish.
  const struct {
    const char* valeur;
    const char* entree;
    bool libelleFacultatif;
  } cas[] = {{"Alevins / juvéniles", "lot", true},
             {"Aliments", "stock", true},
             {"Produits de santé", "stock", true},
             {"Matériel", "depense", false},
             {"Autre", "depense", false}};
  for (size_t i = 0; i < natures.size(); ++i) {
    EXPECT_EQ(natures[i]["valeur"], cas[i].valeur);
    EXPECT_EQ(natures[i]["entree"], cas[i].entree) << cas[i].valeur;
    EXPECT_EQ(natures[i]["libelleFacultatif"], cas[i].libelleFacultatif) << cas[i].valeur;
  }
  EXPECT_EQ(
      natures[0]["avertissement"],
      "L’achat est considéré comme payé : il crée une dépense protégée dans Finances et un nouveau lot de "
      "poissons dans le bassin choisi.");
  // The warning follows what the nature creates: a batch, a stock entry or, for equipment, the
  // expense alone.
  EXPECT_EQ(
      natures[2]["avertissement"],
      "L’achat est considéré comme payé : il crée une dépense protégée dans Finances et une entrée dans "
      "Stocks.");
  EXPECT_EQ(natures[3]["avertissement"],
            "L’achat est considéré comme payé : il crée une dépense protégée dans Finances.");
  EXPECT_EQ(natures[2]["categorie"], "Santé");
  EXPECT_EQ(natures[2]["stockId"], "S1");  // the one health item
  EXPECT_EQ(natures[1]["categorie"], "Aliment");
  EXPECT_EQ(natures[1]["exempleArticle"], "Ex. granulé flottant 3 mm");
}

}  // namespace
}  // namespace nivoka
