/*
 * Checks the replay of a pending stock entry from the outside: each test writes the journal and
 * the registers as raw data, starts the core on them, then reads the registers back. The cases
 * cover a full replay, one that was half done, the refusals that must leave everything in place,
 * and a start with no journal.
 */
#include "production/recoltes/journal_production.h"

#include "production/recoltes/essai_recoltes.h"

namespace nivoka {
namespace {

using namespace essais;

// A stock entry of REC-0001 as an older version wrote it before the item, the movement and the posting.
Json journalEssai() {
  // The three objects agree on S9 and M9, so the journal is valid as it stands; a test that needs
  // a bad one changes a single id.
  return Json::parse(R"({
    "posting":{"productionId":"R1","productionCode":"REC-0001","stockId":"S9","stockCode":"STK-0003",
               "movementId":"M9","quantity":40,"unite":"kg","createdAt":"2024-03-09T08:00:00.000Z"},
    "stock":{"id":"S9","code":"STK-0003","produit":"Poisson fumé","categorie":"Production","quantite":40,
             "unite":"kg","emplacement":"Magasin principal","seuilAlerte":0,
             "observations":"Issu de la récolte REC-0001 — Ferme de Say","createdAt":"2024-03-09T08:00:00.000Z"},
    "movement":{"id":"M9","stockId":"S9","stockCode":"STK-0003","produit":"Poisson fumé","type":"Entrée",
                "quantite":40,"avant":0,"apres":40,"motif":"Récolte REC-0001 — entrée initiale",
                "createdAt":"2024-03-09T08:00:00.000Z"}})");
}

// Stores the harvest R1 that the journal names and one unrelated item, S1. A stock list of one
// therefore means nothing was added, and a list of two that the journal's item was.
class JournalProduction : public EssaiRecoltes {
 protected:
  void SetUp() override {
    EssaiRecoltes::SetUp();
    ecrire(kCleRecoltes, Json::array({{{"id", "R1"},
                                       {"code", "REC-0001"},
                                       {"typePeche", "Hors lot"},
                                       {"fermeId", "f1"},
                                       {"pisciculteurId", "p1"},
                                       {"produit", "Poisson fumé"},
                                       {"quantite", 40},
                                       {"unite", "kg"},
                                       {"dateProduction", "2024-03-09"}}}));
    ecrire(kCleStocks, Json::array({{{"id", "S1"}, {"code", "STK-0001"}, {"produit", "Granulé"}}}));
  }

  // The application starts again on the same data folder.
  Json demarrer() {
    // Each call builds its own core and destroys it on return, so nothing but the data folder
    // carries over from one start to the next.
    Noyau noyau(dossier_.chemin(), horloge_);
    noyau.ouvrir();
    return *lireJson(noyau.executer("demarrage.etat", "{}"));
  }
};

TEST_F(JournalProduction, RejoueUneSeuleFois) {
  ecrire(kCleJournal, journalEssai());
  // The first start replays the journal. The second finds none and must leave the same lists, so a
  // record added twice would show here.
  for (int demarrage = 0; demarrage < 2; ++demarrage) {
    EXPECT_EQ(demarrer()["messages"], Json::array());
    const Json articles = liste(kCleStocks);
    ASSERT_EQ(articles.size(), 2u);
    // The new item goes to the head of the list, before S1.
    EXPECT_EQ(articles[0], journalEssai()["stock"]);
    EXPECT_EQ(liste(kCleMouvements), Json::array({journalEssai()["movement"]}));
    EXPECT_EQ(liste(kCleEntrees), Json::array({journalEssai()["posting"]}));
    EXPECT_FALSE(texte(kCleJournal));
  }
  const Json ligne = reussir("production.lister")["recoltes"][0];
  EXPECT_EQ(ligne["entree"], "✓ STK-0003");
}

TEST_F(JournalProduction, CompleteUneEntreeInterrompueApresLArticle) {
  const Json journal = journalEssai();
  // The state left by an interruption just after the first write: item S9 is stored, its movement
  // and posting are not. This replaces the list of the set-up, so the size of 1 checked below
  // shows that S9 was not added again.
  ecrire(kCleStocks, Json::array({journal["stock"]}));
  ecrire(kCleJournal, journal);
  // The first command opens the core: the journal is replayed before the harvests are read.
  EXPECT_EQ(reussir("production.lister")["recoltes"][0]["entree"], "✓ STK-0003");
  EXPECT_EQ(liste(kCleStocks).size(), 1u);
  EXPECT_EQ(liste(kCleMouvements).size(), 1u);
  EXPECT_EQ(liste(kCleEntrees).size(), 1u);
  EXPECT_FALSE(texte(kCleJournal));
}

TEST_F(JournalProduction, ArretSansRienEcrireEtJournalGarde) {
  Json incoherent = journalEssai();
  // The posting now names another item than the one beside it, which is still S9.
  incoherent["posting"]["stockId"] = "autre";
  Json conflit = journalEssai();
  const struct {
    std::string journal;
    Json entrees;
    std::string erreur;
  } cas[] = {
      {"pas du JSON", Json::array(), "Journal de production invalide"},
      {versTexteJson(incoherent), Json::array(), "Journal de production invalide"},
      {versTexteJson(conflit), Json::array({{{"productionId", "R1"}, {"movementId", "M1"}}}),
       "Conflit d'entrée en stock"},
  };
  // The cases share one store: each overwrites the journal and the postings, and as none may touch
  // the stock, its size of 1 holds from one case to the next. In the last case R1 is already
  // posted under M1 while the journal says M9.
  for (const auto& [journal, entrees, message] : cas) {
    ecrireTexte(kCleJournal, journal);
    ecrire(kCleEntrees, entrees);
    const Json etat = demarrer();
    EXPECT_EQ(etat["messages"],
              Json::array(
                  {"Une entrée de récolte en stock restée inachevée n’a pas pu être reprise (" + message +
                   "). Les nouvelles entrées en stock restent bloquées ; vos autres données sont intactes."}))
        << journal;
    EXPECT_EQ(texte(kCleJournal), journal);
    EXPECT_EQ(liste(kCleStocks).size(), 1u);
    // The movement register was never written, so it must still be absent, not merely empty.
    EXPECT_FALSE(texte(kCleMouvements));
  }
  ecrireTexte(kCleJournal, versTexteJson(journalEssai()));
  // The journal is valid this time, so the refusal can only come from the postings register, which
  // is read before any write.
  ecrireTexte(kCleEntrees, "illisible");
  EXPECT_EQ(
      demarrer()["messages"][0],
      "Une entrée de récolte en stock restée inachevée n’a pas pu être reprise (Registre des entrées de "
      "production illisible : ne pas poursuivre). Les nouvelles entrées en stock restent bloquées ; vos "
      "autres données sont intactes.");
  EXPECT_TRUE(texte(kCleJournal));
}

TEST_F(JournalProduction, SansJournalRienAFaire) {
  EXPECT_EQ(demarrer(), Json::parse(R"({"ok":true,"messages":[]})"));
  EXPECT_EQ(liste(kCleStocks).size(), 1u);
}

}  // namespace
}  // namespace nivoka
