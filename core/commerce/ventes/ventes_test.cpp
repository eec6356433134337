/*
 * Runs the sales, client and payment commands against a test store, then compares both the answers
 * and the stored lists. A shared fixture seeds one stock item, one batch and one tax, and its
 * helpers send a sale or a payment the way the form does. Many cases damage or preload a list
 * directly under its storage key, to check that refusals leave the data untouched. New records go
 * to the head of their list, so index 0 is the latest one.
 */
#include "commerce/ventes/ventes.h"

#include "commerce/essai_commerce.h"
#include "production/essai_production.h"

namespace nivoka {
namespace {

using essais::EssaiCommerce;

// The raw storage keys, so that a test can prepare or inspect a list without going through the
// commands under test.
constexpr const char* kVentes = "nivoka-pisci-ventes-v1";
constexpr const char* kStocks = "nivoka-pisci-stocks-v1";
constexpr const char* kMouvements = "nivoka-pisci-stock-mouvements-v1";
constexpr const char* kLots = "nivoka-pisci-lots-v1";
constexpr const char* kFinances = "nivoka-pisci-finances-v1";
constexpr const char* kEncaissements = "nivoka-pisci-encaissements-v1";
constexpr const char* kJournal = "nivoka-pisci-encaissement-journal-v1";

class Ventes : public EssaiCommerce {
 protected:
  // The numbers below start from here: 10 kg of one item, 100 fish in one batch and a single tax
  // of 18 %.
  void SetUp() override {
    ecrire(kStocks, Json::array({{{"id", "A1"},
                                  {"code", "STK-0001"},
                                  {"produit", "Tilapia fumé"},
                                  {"categorie", "Production"},
                                  {"quantite", 10},
                                  {"unite", "kg"},
                                  {"seuilAlerte", 0}}}));
    ecrire(kLots, Json::array({essais::lotEssai("L1", "LOT-0001", "B1", {{"nombreInitial", 100}})}));
    ecrire("nivoka-pisci-fiscalite-v1",
           {{"pays", "Niger"},
            {"identifiantFiscal", "NIF-42"},
            {"taxes", Json::array({{{"id", "T18"}, {"nom", "TVA"}, {"taux", 18}}})}});
  }

  // Quantities and prices are passed as text, as typed in a form. The raw answer is returned, so
  // the same helper serves accepted and refused sales.
  Json vendreProduit(const Json& quantite, const Json& prix, Json taxes = Json::array(),
                     const std::string& client = "Awa") {
    return appeler("ventes.vendre", {{"nature", "Produit"},
                                     {"client", client},
                                     {"stockId", "A1"},
                                     {"quantite", quantite},
                                     {"prixUnitaire", prix},
                                     {"paiement", "À crédit"},
                                     {"taxes", std::move(taxes)}});
  }

  Json vendreVivants(const Json& nombre, const Json& prix = "50") {
    // No `taxes` argument is sent, which must read as no tax chosen.
    return appeler("ventes.vendre", {{"nature", "Poissons vivants"},
                                     {"client", "Moussa"},
                                     {"lotId", "L1"},
                                     {"quantite", nombre},
                                     {"prixUnitaire", prix},
                                     {"paiement", "Espèces"}});
  }

  Json payer(const std::string& venteId, const Json& montant, const std::string& date = "2025-03-04") {
    return appeler("encaissements.confirmer",
                   {{"venteId", venteId}, {"montant", montant}, {"date", date}, {"mode", "Mobile Money"}});
  }
};

TEST_F(Ventes, ProduitAvecTaxeSortDuStockUneFois) {
  // 3 × 335 gives 1005 before tax; 18 % is 180.9, rounded to 181, hence 1186.
  const Json reponse = vendreProduit("3", "335", {"T18"});
  ASSERT_EQ(reponse["message"], "Vente VTE-0001 enregistrée") << reponse.dump();
  const Json vente = liste(kVentes)[0];
  // Compared as text so that the order of the fields is checked too. The id is generated, so it is
  // copied from the record into the expected text.
  EXPECT_EQ(
      versTexteJson(vente),
      R"({"id":")" + vente["id"].get<std::string>() +
          R"(","code":"VTE-0001","date":"2025-03-04","client":"Awa","nature":"Produit","stockId":"A1",)"
          R"("stockCode":"STK-0001","produit":"Tilapia fumé","quantite":3,"unite":"kg","prixUnitaire":335,)"
          R"("total":1186,"paiement":"À crédit","createdAt":"2025-03-04T09:15:02.123Z","fiscal":{"pays":"Niger",)"
          R"("identifiantFiscal":"NIF-42","ht":1005,"taxes":[{"nom":"TVA","taux":18,"montant":181}],"ttc":1186}})");
  EXPECT_EQ(liste(kStocks)[0]["quantite"], 7);
  const Json mouvement = liste(kMouvements)[0];
  EXPECT_EQ(mouvement["type"], "Sortie");
  // The movement keeps the quantity before and after, and its reason names both the sale and the
  // client.
  EXPECT_EQ(mouvement["avant"], 10);
  EXPECT_EQ(mouvement["apres"], 7);
  EXPECT_EQ(mouvement["motif"], "Vente VTE-0001 · Awa");
}

TEST_F(Ventes, ProduitRefusSansRienEcrire) {
  const struct {
    Json quantite, prix;
    std::string client, attendu;
  } cas[] = {
      {"1", "-5", "Awa", "Vente refusée : client ou prix invalide"},
      {"1", "12,5", "Awa", "Vente refusée : client ou prix invalide"},
      {"1", "100", "  ", "Vente refusée : client ou prix invalide"},
      {"10,5", "100", "Awa", "Vente refusée : client, quantité, prix ou stock invalide"},
      {"0", "100", "Awa", "Vente refusée : client, quantité, prix ou stock invalide"},
      {"7abc", "100", "Awa", "Vente refusée : client, quantité, prix ou stock invalide"},
  };
  // Each case spoils one field. "12,5" reads as a number but is no whole price, "10,5" is half a
  // kilo more than is held, and "7abc" must not be read as 7.
  for (const auto& c : cas) {
    EXPECT_EQ(erreur(vendreProduit(c.quantite, c.prix, Json::array(), c.client)), c.attendu) << c.quantite;
  }
  // The sales key does not exist at all after the refusals, so not even an empty list was written.
  EXPECT_FALSE(texte(kVentes));
  EXPECT_EQ(liste(kStocks)[0]["quantite"], 10);
  // Exactly what is held leaves 0.
  reussir("ventes.vendre", {{"nature", "Produit"},
                            {"client", "Awa"},
                            {"stockId", "A1"},
                            {"quantite", "10"},
                            {"prixUnitaire", "0"},
                            {"paiement", "Espèces"}});
  // The sale also has a price of 0, which shows that free goods are accepted.
  EXPECT_EQ(liste(kStocks)[0]["quantite"], 0);
  EXPECT_EQ(liste(kMouvements)[0]["apres"], 0);
}

TEST_F(Ventes, VivantsBaissentLEffectifSansToucherAuLot) {
  aujourdhui("2025-03-04");
  // The stored text of the batches is kept to be compared character by character once the sale is
  // made.
  const std::string lotAvant = *texte(kLots);
  // Too many fish and a fraction of a fish get the same message, with the number still available.
  EXPECT_EQ(erreur(vendreVivants("120")), "Vente refusée : 100 poisson(s) disponible(s) dans LOT-0001");
  EXPECT_EQ(erreur(vendreVivants("2,5")), "Vente refusée : 100 poisson(s) disponible(s) dans LOT-0001");
  EXPECT_EQ(reussir("ventes.vendre", {{"nature", "Poissons vivants"},
                                      {"client", "Moussa"},
                                      {"lotId", "L1"},
                                      {"quantite", "100"},
                                      {"prixUnitaire", "50"},
                                      {"paiement", "Espèces"}})["message"],
            "Vente VTE-0001 enregistrée · 100 poisson(s) sorti(s) du lot LOT-0001");
  const Json vente = liste(kVentes)[0];
  EXPECT_EQ(vente["produit"], "Poissons vivants · Tilapia");
  EXPECT_EQ(vente["unite"], "poisson(s)");
  // 100 fish at 50 francs, without tax.
  EXPECT_EQ(vente["total"], 5000);
  EXPECT_EQ(*texte(kLots), lotAvant);
  // The batch text is unchanged, yet the head count has fallen from 100 to 0: the sale record
  // alone accounts for it.
  EXPECT_EQ(erreur(vendreVivants("1")), "Vente refusée : 0 poisson(s) disponible(s) dans LOT-0001");
  // The batch is no longer offered, and the sales screen carries no form choices.
  EXPECT_EQ(reussir("ventes.options")["nombreTotal"], 0);
  EXPECT_FALSE(reussir("ventes.lire")["choix"].contains("lots"));
}

TEST_F(Ventes, LotEnDelaiDAttenteOuTermineRefuse) {
  aujourdhui("2025-03-04");
  // Done on 1 March with 4 days of waiting, the treatment blocks sales through 5 March, and the
  // test day is 4 March.
  ecrire("nivoka-pisci-sante-v1", Json::array({{{"id", "S1"},
                                                {"statut", "Réalisé"},
                                                {"cible", "Lot"},
                                                {"lotId", "L1"},
                                                {"date", "2025-03-01"},
                                                {"delaiAttenteJours", 4},
                                                {"type", "Traitement"}}}));
  EXPECT_EQ(erreur(vendreVivants("5")),
            "Vente refusée : délai d'attente sanitaire du lot LOT-0001 jusqu'au 05/03/2025");
  // The options still list the batch, flagged as unavailable and with the end date in its label.
  const Json choix = reussir("ventes.options")["options"][0];
  EXPECT_EQ(choix["indisponible"], true);
  EXPECT_EQ(choix["libelle"],
            "LOT-0001 · Lot LOT-0001 · 100 poisson(s) de 5 g — délai d’attente jusqu’au 05/03/2025");
  // The only batch cannot be sold, so the new sale form starts with none selected.
  EXPECT_EQ(reussir("ventes.lire")["nouvelleVente"]["lotId"], "");

  // The treatment is still stored, but the batch status is checked before the withdrawal period,
  // so the message changes.
  ecrire(kLots, Json::array({essais::lotEssai("L1", "LOT-0001", "B1", {{"statut", "Récolté"}})}));
  EXPECT_EQ(erreur(vendreVivants("5")), "Vente refusée : choisissez un lot en cours");
  EXPECT_FALSE(texte(kVentes));
}

TEST_F(Ventes, EncaissementsJusquauSolde) {
  // The total to pay is 1186, as in the product test above. It is settled here in two payments,
  // 600 then 586.
  vendreProduit("3", "335", {"T18"});
  const std::string id = liste(kVentes)[0]["id"];
  // The entry with the highest code has no id. The next codes must still follow it, as FIN-0008
  // and FIN-0009.
  ecrire(kFinances,
         Json::array({{{"code", "FIN-0007"}, {"montant", 1}}, {{"id", "F1"}, {"code", "FIN-0002"}}}));

  EXPECT_EQ(reussir("ventes.lire")["ventes"][0]["statut"], "À confirmer");
  EXPECT_EQ(payer(id, "600")["message"], "REC-0001 confirmé · 600 FCFA");
  Json ligne = reussir("ventes.lire")["ventes"][0];
  EXPECT_EQ(ligne["statut"], "Partiellement payée");
  EXPECT_EQ(ligne["reste"], "586 FCFA");
  // One franc above the remaining 586 is enough to be refused.
  EXPECT_EQ(erreur(payer(id, "587")), "Montant refusé : vérifiez le solde restant");
  // The amount is right this time, so the refusal comes from the date alone: February has no 30th
  // day.
  EXPECT_EQ(erreur(payer(id, "586", "2025-02-30")), "Date de paiement invalide");
  EXPECT_EQ(payer(id, "586")["message"], "REC-0002 confirmé · 586 FCFA");
  ligne = reussir("ventes.lire")["ventes"][0];
  EXPECT_EQ(ligne["statut"], "Soldée");
  EXPECT_EQ(ligne["encaissable"], false);
  // Nothing is left to pay, so even the smallest valid amount is refused.
  EXPECT_EQ(erreur(payer(id, "1")), "Montant refusé : vérifiez le solde restant");

  // Each payment has its protected income entry; the entry without id counted for the next code.
  const Json finances = liste(kFinances);
  // Two entries seeded above plus one for each of the two payments; the refused attempts added
  // none.
  ASSERT_EQ(finances.size(), 4u);
  EXPECT_EQ(finances[0]["code"], "FIN-0009");
  EXPECT_EQ(finances[1]["code"], "FIN-0008");
  EXPECT_EQ(finances[1]["libelle"], "Encaissement REC-0001 · VTE-0001 · Awa");
  // The category comes from the product name, "Tilapia fumé", which contains "fumé".
  EXPECT_EQ(finances[1]["categorie"], "Vente de produits transformés");
  EXPECT_EQ(finances[1]["origine"], "Encaissement REC-0001");
  // Both lists hold the newest record first, so index 1 is the first payment on one side and its
  // income entry on the other.
  EXPECT_EQ(liste(kEncaissements)[1]["financeId"], finances[1]["id"]);
  EXPECT_EQ(erreur(appeler("finances.supprimer", {{"id", finances[1]["id"]}})),
            "Écriture liée à un autre module : suppression interdite");
}

// Sales and receipts come a page at a time in stored order with their full counts; a sale's payments and
// the cards still count every valid payment and every sale.
TEST_F(Ventes, VentesEtRecusParPagesAvecLeurNombre) {
  // Five sales of 1000 to 5000 francs, with the client written "Awa" or "AWA" in turn.
  Json ventes = Json::array();
  for (int i = 1; i <= 5; ++i) {
    const std::string n = std::to_string(i);
    ventes.push_back({{"id", "V" + n},
                      {"code", "VTE-000" + n},
                      {"client", i % 2 ? "Awa" : "AWA"},
                      {"quantite", i},
                      {"unite", "kg"},
                      {"total", 1000 * i},
                      {"createdAt", "2025-03-0" + n + "T10:00:00.000Z"}});
  }
  ecrire(kVentes, ventes);
  auto paiement = [](const char* id, const char* vente, const Json& montant) {
    return Json{{"id", id},           {"code", std::string("REC-") + id},   {"venteId", vente},
                {"montant", montant}, {"financeId", std::string("F") + id}, {"date", "2025-03-04"},
                {"mode", "Espèces"}};
  };
  // Payment 2 is invalid because 2.5 is not a whole amount, which leaves four receipts. Payment 3
  // is valid but names a sale that does not exist. Payments 1 and 4 settle V1, since 300 + 700 is
  // 1000, and payment 5 covers 100 of the 3000 due for V3.
  ecrire(kEncaissements,
         Json::array({paiement("1", "V1", 300), paiement("2", "V2", 2.5), paiement("3", "VX", 50),
                      paiement("4", "V1", 700), paiement("5", "V3", 100)}));
  ecrire("nivoka-pisci-clients-v1", Json::array({{{"id", "C1"}, {"code", "CLI-0001"}, {"nom", "Awa"}}}));
  struct Cas {
    Json arguments;
    std::vector<std::string> ventes, statuts, recus;
  };
  // In the first case V1 is settled although its second payment, REC-4, is not on the page of
  // receipts: the status does not depend on the page size.
  const Cas cas[] = {
      {{{"limite", 2}, {"limiteRecus", 2}}, {"V1", "V2"}, {"Soldée", "À confirmer"}, {"REC-1", "REC-3"}},
      {{{"limite", 3}, {"limiteRecus", 1}},
       {"V1", "V2", "V3"},
       {"Soldée", "À confirmer", "Partiellement payée"},
       {"REC-1"}},
      {Json::object(),
       {"V1", "V2", "V3", "V4", "V5"},
       {"Soldée", "À confirmer", "Partiellement payée", "À confirmer", "À confirmer"},
       {"REC-1", "REC-3", "REC-4", "REC-5"}},
  };
  for (const Cas& c : cas) {
    const Json vue = reussir("ventes.lire", c.arguments);
    std::vector<std::string> ids, statuts, recus;
    for (const Json& vente : vue["ventes"]) {
      ids.push_back(vente["id"]);
      statuts.push_back(vente["statut"]);
    }
    for (const Json& recu : vue["recus"]) recus.push_back(recu["code"]);
    EXPECT_EQ(ids, c.ventes) << c.arguments;
    EXPECT_EQ(statuts, c.statuts) << c.arguments;
    EXPECT_EQ(recus, c.recus) << c.arguments;
    // The counts stay the same for all page sizes: 5 sales and 4 valid payments.
    EXPECT_EQ(vue["nombreVentes"], 5) << c.arguments;
    EXPECT_EQ(vue["nombreRecus"], 4) << c.arguments;
    EXPECT_EQ(vue["cartes"]["ventes"]["valeur"], "5") << c.arguments;
    // 1000 + 2000 + 3000 + 4000 + 5000 makes 15000. The escape is the narrow no-break space that
    // separates the thousands.
    EXPECT_EQ(vue["cartes"]["chiffreAffaires"]["valeur"], "15\u202F000 FCFA") << c.arguments;
    // Both spellings of the name count for the one registered client.
    EXPECT_EQ(vue["clients"][0]["ventes"], 5) << c.arguments;
    EXPECT_EQ(vue["recus"][0]["venteTrouvee"], true) << c.arguments;
  }
  // The second receipt is the payment naming VX. It stays listed and is marked as having no sale.
  EXPECT_EQ(reussir("ventes.lire")["recus"][1]["venteTrouvee"], false);
}

TEST_F(Ventes, EncaissementQuiNePeutEtreEcritNeLaisseRien) {
  vendreProduit("1", "1000");
  const std::string id = liste(kVentes)[0]["id"];
  // Only the cash book refuses to be written, so the payment fails at its income entry.
  refuserEcritures(kFinances);
  EXPECT_EQ(erreur(payer(id, "400")),
            "Enregistrement impossible : aucun encaissement n'a été enregistré. Vous pouvez réessayer.");
  // Neither the payment nor the journal may remain, otherwise a new attempt would meet a
  // half-recorded one.
  EXPECT_FALSE(texte(kEncaissements));
  EXPECT_FALSE(texte(kJournal));
}

TEST_F(Ventes, ListesIllisiblesJamaisEcrasees) {
  vendreProduit("1", "1000");
  const std::string id = liste(kVentes)[0]["id"];
  // The lists are spoiled one after the other, and the text must come out of each refusal as it
  // went in.
  ecrireTexte(kEncaissements, "pas du JSON");
  EXPECT_EQ(erreur(payer(id, "400")),
            "La liste des encaissements enregistrée est illisible : aucun paiement ne peut être confirmé.");
  EXPECT_EQ(*texte(kEncaissements), "pas du JSON");
  // The payments are made readable again so that the next refusal can only come from the cash
  // book.
  ecrireTexte(kEncaissements, "[]");
  ecrireTexte(kFinances, "{");
  EXPECT_EQ(erreur(payer(id, "400")),
            "Le registre des finances enregistré est illisible : rien n'a été enregistré.");
  EXPECT_EQ(*texte(kEncaissements), "[]");
  ecrireTexte(kVentes, "pas du JSON");
  EXPECT_EQ(erreur(vendreProduit("1", "10")),
            "La liste des ventes enregistrée est illisible : rien n'a été enregistré.");
  EXPECT_EQ(*texte(kVentes), "pas du JSON");
  // One kilo left with the first sale, 10 − 1 = 9. The refused sale took nothing, as the sales
  // list is checked before the stock moves.
  EXPECT_EQ(liste(kStocks)[0]["quantite"], 9);
}

TEST_F(Ventes, PaiementsInvalidesGardesALEcriture) {
  vendreProduit("1", "1000");
  const std::string id = liste(kVentes)[0]["id"];
  // This payment of 2.5 is not valid, so it does not reduce the balance, and the full 1000 can
  // still be paid below.
  ecrire(kEncaissements, Json::array({{{"id", "X"}, {"venteId", id}, {"montant", 2.5}, {"financeId", "F"}}}));
  reussir("encaissements.confirmer",
          {{"venteId", id}, {"montant", "1000"}, {"date", "2025-03-04"}, {"mode", "Espèces"}});
  const Json encaissements = liste(kEncaissements);
  ASSERT_EQ(encaissements.size(), 2u);
  // The invalid payment is kept behind the new one: writing the list must not drop the records it
  // does not count.
  EXPECT_EQ(encaissements[1]["id"], "X");
}

// A journal left by a write interrupted after the payment, before its income entry.
TEST_F(Ventes, JournalRejoueUneSeuleFoisAuDemarrage) {
  const Json paiement = {{"id", "P1"},           {"code", "REC-0001"},
                         {"venteId", "V1"},      {"venteCode", "VTE-0001"},
                         {"montant", 400},       {"mode", "Espèces"},
                         {"date", "2025-03-01"}, {"createdAt", "2025-03-01T10:00:00.000Z"},
                         {"financeId", "F9"},    {"financeCode", "FIN-0001"}};
  const Json operation = {{"id", "F9"},
                          {"code", "FIN-0001"},
                          {"type", "Recette"},
                          {"montant", 400},
                          {"origine", "Encaissement REC-0001"}};
  // The payment is already in its list and the cash book has no entry, so the replay has to add
  // the entry without adding the payment again.
  ecrire(kJournal, {{"paiement", paiement}, {"operation", operation}});
  ecrire(kEncaissements, Json::array({paiement}));
  // This first command replays the journal. It reports no message, and the journal is gone
  // afterwards.
  EXPECT_EQ(reussir("demarrage.etat")["messages"], Json::array());
  EXPECT_FALSE(texte(kJournal));
  EXPECT_EQ(liste(kEncaissements).size(), 1u);
  EXPECT_EQ(liste(kFinances), Json::array({operation}));
  // Again: nothing more.
  reussir("finances.lire");
  // A later read finds no journal to replay, so the entry is not doubled.
  EXPECT_EQ(liste(kFinances).size(), 1u);
}

TEST_F(Ventes, JournalInvalideBloqueLesPaiements) {
  vendreProduit("1", "1000");
  const std::string id = liste(kVentes)[0]["id"];
  // The payment names the entry "AUTRE" while the operation has the id "F9". The two halves do not
  // match, so the journal cannot be replayed.
  ecrire(kJournal, {{"paiement", {{"id", "P1"}, {"financeId", "AUTRE"}}}, {"operation", {{"id", "F9"}}}});
  EXPECT_EQ(erreur(payer(id, "400")), "Reprise en attente : redémarrez avant un autre paiement");
  // The sales screen still opens and tells that a journal is waiting.
  EXPECT_EQ(reussir("ventes.lire")["journalEnAttente"], true);
  EXPECT_FALSE(texte(kEncaissements));
}

TEST_F(Ventes, ClientsUniquesSansTenirCompteDesCapitales) {
  EXPECT_EQ(erreur(appeler("clients.enregistrer", {{"nom", "  "}})), "Nom du client obligatoire");
  // The blanks around the name are removed before it is stored, as the stored name read further
  // down shows.
  EXPECT_EQ(
      reussir("clients.enregistrer", {{"nom", " Élodie Traoré "}, {"telephone", "90 00 00 00"}})["message"],
      "Client CLI-0001 enregistré");
  // Accented capitals must match too: "É" and "é" count as the same letter.
  EXPECT_EQ(erreur(appeler("clients.enregistrer", {{"nom", "ÉLODIE TRAORÉ"}})),
            "Ce nom de client existe déjà");
  // One character above the limit of 160.
  EXPECT_EQ(erreur(appeler("clients.enregistrer", {{"nom", std::string(161, 'a')}})),
            "Nom / raison sociale : 160 caractères au plus.");
  // The sale holds the client's name in lower case and is still counted for the registered client.
  vendreProduit("1", "10", Json::array(), "élodie traoré");
  // The search looks into the telephone number as well as the name.
  const Json vue = reussir("ventes.lire", {{"rechercheClient", "90 00"}});
  ASSERT_EQ(vue["clients"].size(), 1u);
  EXPECT_EQ(vue["clients"][0]["nom"], "Élodie Traoré");
  EXPECT_EQ(vue["clients"][0]["ventes"], 1);
  // No address was given, and the screen shows a dash in its place.
  EXPECT_EQ(vue["clients"][0]["adresse"], "—");
  EXPECT_EQ(reussir("ventes.lire", {{"rechercheClient", "inconnu"}})["clients"].size(), 0u);
}

// Whether a product sale can be made is the core's answer: some item holds something.
TEST_F(Ventes, AucunArticleEnStock) {
  // An item that exists but holds 0 does not make a product sale possible.
  ecrire("nivoka-pisci-stocks-v1",
         Json::parse(R"([{"id":"S1","code":"STK-0001","produit":"Sel","quantite":0}])"));
  EXPECT_EQ(reussir("ventes.lire")["choix"]["aucunArticleEnStock"], true);
  // A second item holding 3 is enough to change the answer, although the first one is still empty.
  ecrire("nivoka-pisci-stocks-v1", Json::parse(R"([{"id":"S1","code":"STK-0001","produit":"Sel","quantite":0},
    {"id":"S2","code":"STK-0002","produit":"Tilapia fumé","quantite":3}])"));
  EXPECT_EQ(reussir("ventes.lire")["choix"]["aucunArticleEnStock"], false);
}

}  // namespace
}  // namespace nivoka
