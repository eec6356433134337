/*
 * Checks the pages at two levels. The first tests call the page builders directly with JSON
 * literals and search the returned HTML for fragments, so they pin wording and escaping but not
 * the whole layout. The tests on the Impression fixture write records to storage, then run the
 * commands by name and check the reference, the kind, the HTML or the error text. Both levels
 * start from the same sample sale.
 */
#include "commerce/ventes/documents_commerciaux.h"

#include <gtest/gtest.h>

#include <utility>

#include "commerce/essai_commerce.h"

namespace nivoka {
namespace {

// The figures agree with each other: 2.5 × 400 = 1000. The client and the product hold markup
// characters on purpose, and there is no `fiscal` key, so the sale as it stands takes the
// historical layout.
const Json kVente = {{"id", "V1"},
                     {"code", "VTE-0001"},
                     {"client", "<b>Awa & fils</b>"},
                     {"nature", "Produit"},
                     {"produit", "Tilapia \"fumé\""},
                     {"quantite", 2.5},
                     {"unite", "kg"},
                     {"prixUnitaire", 400},
                     {"total", 1000},
                     {"paiement", "À crédit"},
                     {"createdAt", "2025-03-04T09:15:02.123Z"}};

// The apostrophe directly after "&" would reveal a double pass: escaping "&" last would turn
// "&#039;" into "&amp;#039;".
TEST(DocumentsCommerciaux, EchappementDansLOrdre) {
  EXPECT_EQ(echapperHtml(R"(<a href="x">&'</a>)"), "&lt;a href=&quot;x&quot;&gt;&amp;&#039;&lt;/a&gt;");
}

TEST(DocumentsCommerciaux, FactureHistoriqueEtFactureVentilee) {
  const std::string historique = pageFacture(kVente, "Facture", "", "");
  EXPECT_TRUE(historique.starts_with("<!doctype html>"));
  // The stored time is 09:15:02 UTC and the page must show 10:15:02, which pins the one-hour shift
  // to local time. Empty organisation and batch arguments exercise the product name and the absent
  // batch line.
  for (const char* attendu :
       {"<title>Facture VTE-0001</title>", "NIVOKA Pisciculture Pro", "<h1>FACTURE</h1>",
        "&lt;b&gt;Awa &amp; fils&lt;/b&gt;", "Tilapia &quot;fumé&quot;", "2,5 kg", "Montant HT / initial",
        "TOTAL HISTORIQUE", "Vente historique", "04/03/2025 10:15:02"}) {
    EXPECT_NE(historique.find(attendu), std::string::npos) << attendu;
  }
  // Finding the escaped form above does not rule out a raw copy elsewhere in the page; this does.
  EXPECT_EQ(historique.find("<b>Awa"), std::string::npos);
  EXPECT_EQ(historique.find("Pays :"), std::string::npos);

  // A copy of the same sale with a breakdown added, so the differences between the two pages come
  // from `fiscal` and the arguments. The empty tax list must bring the note, and the empty
  // identifier must leave its line out.
  Json ventilee = kVente;
  ventilee["fiscal"] = {
      {"pays", "Niger"}, {"identifiantFiscal", ""}, {"ht", 1000}, {"taxes", Json::array()}, {"ttc", 1000}};
  const std::string page = pageFacture(ventilee, "Facture", "Coop <Say>", "Lot LOT-0001 · Nord");
  for (const char* attendu :
       {"Coop &lt;Say&gt;", "Montant hors taxes", "Aucune taxe appliquée à cette vente.", "TOTAL TTC",
        "Pays : Niger", "Lot LOT-0001 · Nord", "1\u202F000 FCFA"}) {
    EXPECT_NE(page.find(attendu), std::string::npos) << attendu;
  }
  EXPECT_EQ(page.find("Identifiant fiscal"), std::string::npos);
  EXPECT_EQ(page.find("/ initial"), std::string::npos);
}

// The sale totals 1000 and is paid 400, then 600. The receipts must show 600 and 0 whichever one
// is printed first.
TEST(DocumentsCommerciaux, SoldeDuRecuSelonLOrdreDesVersements) {
  const Json premier = {{"id", "P1"},
                        {"code", "REC-0001"},
                        {"venteId", "V1"},
                        {"montant", 400},
                        {"date", "2025-03-01"},
                        {"mode", "Espèces"},
                        {"createdAt", "2025-03-01T10:00:00.000Z"}};
  const Json second = {{"id", "P2"},
                       {"code", "REC-0002"},
                       {"venteId", "V1"},
                       {"montant", 600},
                       {"date", "2025-03-02"},
                       {"mode", "Espèces"},
                       {"createdAt", "2025-03-02T10:00:00.000Z"}};
  // Newest first, the order in which payments are stored, so a balance that relied on list
  // position would fail here.
  const Json tous = Json::array({second, premier});
  auto solde = [](const std::string& page) {
    // 34 is the length in bytes of the searched text, where "è" takes two bytes in UTF-8. Change
    // it together with the row label in pageRecu.
    const auto debut = page.find("Solde après ce versement</td><td>") + 34;
    return page.substr(debut, page.find("</td>", debut) - debut);
  };
  EXPECT_EQ(solde(pageRecu(premier, kVente, "", tous)), "600 FCFA");
  EXPECT_EQ(solde(pageRecu(second, kVente, "", tous)), "0 FCFA");
  EXPECT_NE(pageRecu(premier, kVente, "", tous).find("REÇU D’ENCAISSEMENT"), std::string::npos);
}

// An empty subclass that gives these tests their own suite name while reusing the storage and
// command helpers of the base fixture.
class Impression : public essais::EssaiCommerce {};

TEST_F(Impression, FactureEtRecuDepuisLesEnregistrements) {
  ecrire("nivoka-pisci-ventes-v1", Json::array({kVente}));
  ecrire("nivoka-pisci-structure", {{"nom", "Coopérative de Say"}});
  const Json facture = reussir("ventes.facture", {{"id", "V1"}});
  EXPECT_EQ(facture["reference"], "VTE-0001");
  EXPECT_EQ(facture["kind"], "Facture");
  EXPECT_NE(facture["html"].get<std::string>().find("Coopérative de Say"), std::string::npos);
  // An unknown sale must answer an error and not an empty invoice.
  EXPECT_EQ(erreur(appeler("ventes.facture", {{"id", "X"}})), "Vente introuvable");

  // The second payment points to V0, a sale that is not stored, to reach the error for a receipt
  // whose sale cannot be found.
  ecrire("nivoka-pisci-encaissements-v1",
         Json::array(
             {{{"id", "P1"}, {"code", "REC-0001"}, {"venteId", "V1"}, {"montant", 400}, {"financeId", "F1"}},
              {{"id", "P2"}, {"code", "REC-0002"}, {"venteId", "V0"}, {"montant", 5}, {"financeId", "F2"}}}));
  const Json recu = reussir("encaissements.recu", {{"id", "P1"}});
  EXPECT_EQ(recu["reference"], "REC-0001");
  EXPECT_EQ(recu["kind"], "Reçu");
  EXPECT_EQ(erreur(appeler("encaissements.recu", {{"id", "P2"}})), "Vente liée introuvable");
}

// Before any profile is saved, both documents carry the default profile's name, as the shell does.
TEST_F(Impression, SansProfilEnregistreLeProfilParDefaut) {
  ecrire("nivoka-pisci-ventes-v1", Json::array({kVente}));
  ecrire(
      "nivoka-pisci-encaissements-v1",
      Json::array(
          {{{"id", "P1"}, {"code", "REC-0001"}, {"venteId", "V1"}, {"montant", 400}, {"financeId", "F1"}}}));
  // No structure is written in this test, so the name has to come from the default profile. The
  // product name must be absent too, which shows that the commands do not pass an empty
  // organisation to the page builders.
  const std::string marque = "Coopérative de pisciculteurs pilote";
  for (const auto& [commande, id] :
       {std::pair{"ventes.facture", "V1"}, std::pair{"encaissements.recu", "P1"}}) {
    const std::string page = reussir(commande, {{"id", id}})["html"];
    EXPECT_NE(page.find(marque), std::string::npos) << commande;
    EXPECT_EQ(page.find("NIVOKA Pisciculture Pro"), std::string::npos) << commande;
  }
}

}  // namespace
}  // namespace nivoka
