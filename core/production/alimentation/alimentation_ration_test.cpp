/*
 * Runs the feeding commands against a real store and checks both the answers and the stored lists.
 * A ration writes three lists, stocks, movements and distributions, so the refusal tests compare
 * their raw texts before and after to prove that nothing was written. The success tests follow one
 * ration through the three records. The last test makes the store run out of room partway and
 * expects the earlier writes to be undone.
 */
#include "production/alimentation/alimentation.h"

#include <sqlite3.h>

#include "api/table_commandes.h"
#include "production/alimentation/essai_alimentation.h"

namespace nivoka {
namespace {

using namespace essais;

// The defaults form a ration that is accepted, so each case changes only what it tests. The
// quantity is text, as typed, with a decimal comma allowed; the blanks around the observations let
// a test see them trimmed.
Json ration(const char* quantite, const char* date = "2024-03-10", const char* lotId = "L1",
            const char* stockId = "A1") {
  return {{"lotId", lotId},
          {"stockId", stockId},
          {"quantite", quantite},
          {"date", date},
          {"observations", "  2 repas  "}};
}

class Rations : public EssaiAlimentation {
 protected:
  // The stored texts of the three keys a ration writes.
  std::array<std::optional<std::string>, 3> textes() {
    // The texts are optional, so a list not yet written compares as absent, and a refusal that
    // created an empty one would show.
    return {texte(kCleStocks), texte(kCleMouvements), texte(kCleDistributions)};
  }
};

// Some cases break two rules to pin the order of the checks: the closed batch with an empty date
// must get the ration message, because the batch is checked before the date. 100,01 sits just
// above the 100 in stock, and 2024-01-09 is the day before the batch was stocked.
TEST_F(Rations, ControlesDansLOrdre) {
  const struct {
    const char* cas;
    Json arguments;
    const char* message;
  } cas[] = {
      {"aliment inconnu", ration("1", "2024-03-10", "L1", "X"), kRationRefusee},
      {"article hors catégorie Aliment", ration("1", "2024-03-10", "L1", "S1"), kRationRefusee},
      {"lot inconnu", ration("1", "2024-03-10", "X"), kRationRefusee},
      {"lot clôturé", ration("1", "2024-03-10", "L2"), kRationRefusee},
      {"quantité nulle", ration("0"), kRationRefusee},
      {"quantité négative", ration("-1"), kRationRefusee},
      {"quantité partielle", ration("7abc"), kRationRefusee},
      {"quantité infinie", ration("Infinity"), kRationRefusee},
      {"quantité vide", ration(""), kRationRefusee},
      {"au-delà du stock", ration("100,01"), kRationRefusee},
      {"lot clôturé avant la date", ration("1", "", "L2"), kRationRefusee},
      {"date vide", ration("1", ""), kDateDistributionInvalide},
      {"demain", ration("1", "2024-03-11"), kDateDistributionInvalide},
      {"avant l’empoissonnement", ration("1", "2024-01-09"), kDateDistributionInvalide},
      {"jour inexistant", ration("1", "2024-02-30"), kDateDistributionInvalide},
      {"plus de 10⁹ d’un stock démesuré", ration("2e9", "2024-03-10", "L1", "G1"),
       "Quantité distribuée : valeur trop élevée (10⁹ au plus)."},
  };
  // A feed item stored before quantities were bounded.
  Json articles = liste(kCleStocks);
  // Holds 5e9 so that a ration of 2e9 passes the balance check and reaches the 10⁹ bound; with the
  // ordinary item it would be refused earlier for lack of stock.
  articles.push_back(articleEssai("G1", "STK-0003", "Granulé 4 mm", 5e9));
  ecrire(kCleStocks, articles);
  // Taken after the extra item is written, so that only a change made by a refused command can
  // show up as a difference.
  const auto avant = textes();
  for (const auto& c : cas) {
    EXPECT_EQ(erreur(appeler("alimentation.distribuer", c.arguments)), c.message) << c.cas;
    EXPECT_EQ(textes(), avant) << c.cas;
  }
}

// Uses the stocking day itself, the earliest date accepted. The typed "2,5" is read as 2.5,
// leaving 100 - 2.5 = 97.5 in stock.
TEST_F(Rations, SortieDeStockMouvementEtDistributionAuMemeInstant) {
  const Json reponse = reussir("alimentation.distribuer", ration("2,5", "2024-01-10"));
  EXPECT_EQ(reponse["message"], "Ration ALI-0001 distribuée · sortie de stock enregistrée");
  EXPECT_EQ(liste(kCleStocks)[0]["quantite"], 97.5);

  const Json mouvement = liste(kCleMouvements)[0];
  EXPECT_EQ(mouvement["stockId"], "A1");
  EXPECT_EQ(mouvement["stockCode"], "STK-0001");
  EXPECT_EQ(mouvement["produit"], "Granulé 2 mm");
  EXPECT_EQ(mouvement["type"], "Sortie");
  EXPECT_EQ(mouvement["quantite"], 2.5);
  EXPECT_EQ(mouvement["avant"], 100);
  EXPECT_EQ(mouvement["apres"], 97.5);
  EXPECT_EQ(mouvement["motif"], "Ration LOT-0001 · Tilapia nord");

  const Json distributions = liste(kCleDistributions);
  ASSERT_EQ(distributions.size(), 1u);
  // The generated identifiers are taken from the records themselves. What is tested is the link:
  // movementId must be the movement's id, and createdAt the movement's instant.
  Json attendue = {{"id", distributions[0]["id"]},
                   {"code", "ALI-0001"},
                   {"date", "2024-01-10"},
                   {"lotId", "L1"},
                   {"stockId", "A1"},
                   {"stockCode", "STK-0001"},
                   {"aliment", "Granulé 2 mm"},
                   {"quantite", 2.5},
                   {"unite", "kg"},
                   {"movementId", mouvement["id"]},
                   {"observations", "2 repas"},
                   {"createdAt", mouvement["createdAt"]}};
  // Comparing the serialized texts makes the form of the record count, not just the equality of
  // its values.
  EXPECT_EQ(distributions[0].dump(), attendue.dump());
  EXPECT_EQ(mouvement["createdAt"], "2024-03-10T12:00:00.000Z");
  EXPECT_EQ(reponse["distribution"], distributions[0]);

  // The next ration is put first with the next code.
  reussir("alimentation.distribuer", ration("1"));
  EXPECT_EQ(liste(kCleDistributions)[0]["code"], "ALI-0002");
  EXPECT_EQ(liste(kCleMouvements).size(), 2u);
}

// Taking 100 from 100 leaves a balance of 0, which the rule accepts because it refuses only a
// result below 0. After that even 0,01 is too much.
TEST_F(Rations, ToutLeStockDistribueLaisseZero) {
  reussir("alimentation.distribuer", ration("100"));
  EXPECT_EQ(liste(kCleStocks)[0]["quantite"], 0);
  EXPECT_EQ(liste(kCleMouvements)[0]["apres"], 0);
  // Gone from the form's choices, still in the list; nothing left to give.
  const Json vue = reussir("alimentation.lire");
  EXPECT_EQ(vue["aliments"].size(), 1u);
  EXPECT_EQ(reussir("alimentation.options", {{"champ", "stockId"}})["nombreTotal"], 0);
  EXPECT_EQ(vue["distribuable"], false);
  EXPECT_EQ(erreur(appeler("alimentation.distribuer", ration("0,01"))), kRationRefusee);
}

TEST_F(Rations, HistoriqueIllisibleJamaisEcrase) {
  for (Illisible forme : {Illisible::Texte, Illisible::Ligne}) {
    SCOPED_TRACE(forme == Illisible::Texte ? "texte illisible" : "une ligne illisible");
    ecrireIllisible(kCleDistributions, forme);
    // The snapshot follows the damage, so equality proves both that the unreadable list is kept as
    // it is and that no stock left: the handler checks this list before it moves any stock.
    const auto avant = textes();
    EXPECT_EQ(erreur(appeler("alimentation.distribuer", ration("1"))), kDistributionsIllisibles);
    EXPECT_EQ(textes(), avant);
    EXPECT_EQ(
        reussir("alimentation.lire")["avertissement"],
        "La liste enregistrée des rations est illisible : elle est conservée telle quelle et aucune ration "
        "ne peut être ajoutée.");
  }
}

// The store refuses the third write (the distribution) as a full disk does: the exit and the movement
// already written in the same command are rolled back with it.
TEST_F(Rations, DisquePleinALaTroisiemeEcritureNeLaisseRien) {
  // Leaves one ordinary ration in place, with 99 in stock, so the rollback is checked against
  // lists that already have content.
  reussir("alimentation.distribuer", ration("1"));
  const auto avant = textes();
  auto distribuerSurDisquePlein = [&](const std::string& observations) {
    // A separate connection to the same file: SQLite applies max_page_count per connection, so the
    // limit does not touch the fixture's own store.
    Magasin plein(dossier_.chemin() / "nivoka-pisciculture.sqlite");
    sqlite3_stmt* requete = nullptr;
    sqlite3_prepare_v2(plein.connexion(), "PRAGMA page_count", -1, &requete, nullptr);
    sqlite3_step(requete);
    const long pages = sqlite3_column_int64(requete, 0);
    // The statement is finalized before the limit is set and the transaction opened, so no read is
    // left pending on this connection.
    sqlite3_finalize(requete);
    // Room for the item and movement lists, not for a distribution carrying 200 kB of notes.
    const std::string limite = "PRAGMA max_page_count = " + std::to_string(pages + 8);
    // Eight spare pages, against notes of 200000 bytes that would need about 49 pages at SQLite's
    // default page size of 4096 bytes.
    sqlite3_exec(plein.connexion(), limite.c_str(), nullptr, nullptr, nullptr);
    TableCommandes table;
    enregistrerCommandesAlimentation(table);
    // The handler is called straight from the table, so the test opens the transaction around it.
    // It is validated only when the answer is not a refusal; otherwise it ends unvalidated and the
    // writes are dropped.
    Transaction transaction(plein);
    Contexte contexte{plein, *horloge_};
    Json arguments = ration("1");
    arguments["observations"] = observations;
    Json reponse = (*table.trouver("alimentation.distribuer"))(contexte, arguments);
    if (!estRefus(reponse)) {
      EXPECT_TRUE(transaction.valider());
    }
    return reponse;
  };
  EXPECT_EQ(erreur(distribuerSurDisquePlein(std::string(200000, 'x'))), kRationNonEnregistree);
  EXPECT_EQ(textes(), avant);
  // The same room takes an ordinary ration: only the third write was too large.
  EXPECT_FALSE(estRefus(distribuerSurDisquePlein("2 repas")));
  // 100 - 1 - 1 = 98: the first ration and the last one count, while the refused one took nothing.
  EXPECT_EQ(liste(kCleStocks)[0]["quantite"], 98);
}

}  // namespace
}  // namespace nivoka
