/*
 * Exercises the list and object functions against real database files in a temporary folder. The
 * tests cover tolerant reading, setting unreadable texts aside, refused writes, head inserts
 * compared with full rewrites, and rows damaged from another connection. Most writes run inside a
 * transaction, because the store refuses them otherwise, and several tests open a second Magasin
 * on the same file to read what was really committed, away from the first one's cache. The last
 * tests kill a writing process and write from two connections in turn.
 */
#include "stockage/collections.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <functional>
#include <optional>

#include "stockage/codes.h"
#include "stockage/horloge.h"
#include "stockage/magasin.h"
#include "tests/outils/dossier_temporaire.h"
#include "tests/outils/transaction_essai.h"

namespace nivoka {
namespace {

using essais::dansUneTransaction;
using essais::DossierTemporaire;

// Each test has its own folder, but the cases of one test share the file unless they remove it.
// The fixed clock keeps the stamp of texts set aside independent of the time of the run.
class Collections : public ::testing::Test {
 protected:
  std::filesystem::path fichier() const { return dossier_.chemin() / "donnees.sqlite"; }
  DossierTemporaire dossier_;
  HorlogeFixe horloge_{Instant{std::chrono::milliseconds{1741079702123}}};
};

TEST_F(Collections, LectureToleranteEtLignes) {
  Magasin magasin(fichier());
  Transaction transaction(magasin);
  struct Cas {
    const char* nom;
    const char* texte;  // nullptr: clé absente
    size_t collection;
    size_t lignes;
    bool erreur;
  };
  // The last row separates the readers: of its six elements only the first has a text id, while
  // three are objects. An empty text is an empty list; a valid JSON value that is not a list is an
  // error.
  const Cas cas[] = {
      {"clé absente", nullptr, 0, 0, false},
      {"texte vide", "", 0, 0, false},
      {"objet vide", "{}", 0, 0, true},
      {"nombre nu", "42", 0, 0, true},
      {"JSON invalide", "[{\"id\":", 0, 0, true},
      {"éléments sans id, id numérique, null et liste", R"([{"id":"a"},{"nom":"x"},{"id":3},null,[1],7])", 1,
       3, false},
  };
  for (const auto& c : cas) {
    const std::string cle = std::string("cle-") + c.nom;
    if (c.texte) {
      ASSERT_TRUE(magasin.ecrire(cle, c.texte));
    }
    EXPECT_EQ(lireCollection(magasin, cle).size(), c.collection) << c.nom;
    const Lignes lignes = lireLignes(magasin, cle);
    EXPECT_EQ(lignes.lignes.size(), c.lignes) << c.nom;
    EXPECT_EQ(lignes.erreur, c.erreur) << c.nom;
  }
}

TEST_F(Collections, EcritureGardeLeTexteEtLesChampsInconnus) {
  Magasin magasin(fichier());
  Transaction transaction(magasin);
  // The fields are not in alphabetical order and one number has a fraction, so sorting the keys or
  // reformatting a number would show in the comparison.
  const char* texte = R"([{"id":"a","code":"LOT-0001","champAncien":{"x":1.5},"nombre":12}])";
  ASSERT_TRUE(magasin.ecrire("k", texte));
  Json liste = lireCollection(magasin, "k");
  ASSERT_TRUE(ecrireCollection(magasin, horloge_, "k", liste));
  EXPECT_EQ(magasin.lire("k"), texte);
}

TEST_F(Collections, TexteIllisibleMisDeCoteAvantRemplacement) {
  Magasin magasin(fichier());
  Transaction transaction(magasin);
  ASSERT_TRUE(magasin.ecrire("k", "pas du JSON"));
  ASSERT_TRUE(ecrireCollection(magasin, horloge_, "k", Json::array({{{"id", "a"}}})));
  EXPECT_EQ(magasin.nombreMisDeCote("k"), 1);
  ASSERT_TRUE(ecrireCollection(magasin, horloge_, "k", Json::array()));
  EXPECT_EQ(magasin.nombreMisDeCote("k"), 1);  // a readable list is not kept aside
}

TEST_F(Collections, EcritureRefuseeParUnFichierEnLectureSeule) {
  {
    // The writing store is closed at the end of this block, before the file is opened again for
    // reading only.
    Magasin magasin(fichier());
    ASSERT_TRUE(dansUneTransaction(magasin, [&] { return magasin.ecrire("k", R"([{"id":"ancien"}])"); }));
  }
  Magasin lecture(fichier(), Magasin::Mode::LectureSeule);
  Transaction transaction(lecture);
  // Beginning a transaction does not lift the read-only mode: the write itself has to fail, leave
  // a message and keep the old text.
  EXPECT_FALSE(ecrireCollection(lecture, horloge_, "k", Json::array({{{"id", "nouveau"}}})));
  EXPECT_FALSE(lecture.derniereErreur().empty());
  EXPECT_EQ(lecture.lire("k"), R"([{"id":"ancien"}])");
}

TEST_F(Collections, EcritureRefuseeQuandLaBaseEstPleine) {
  Magasin magasin(fichier());
  ASSERT_TRUE(dansUneTransaction(magasin, [&] { return magasin.ecrire("k", R"([{"id":"ancien"}])"); }));
  Transaction transaction(magasin);
  // A first write in the same transaction, used below to see whether the engine kept or dropped
  // the command after the failure.
  ASSERT_TRUE(magasin.ecrire("autre", R"([{"id":"dans la même commande"}])"));
  // The engine reports the file full once it may not grow any more.
  sqlite3_exec(magasin.connexion(), "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr);
  Json grosse = Json::array();
  // Two thousand records of more than 200 bytes each, over 400000 in all, cannot fit in a file
  // that may not grow.
  for (int i = 0; i < 2000; ++i)
    grosse.push_back({{"id", std::to_string(i)}, {"nom", std::string(200, 'x')}});
  EXPECT_FALSE(ecrireCollection(magasin, horloge_, "k", grosse));
  EXPECT_EQ(magasin.lire("k"), R"([{"id":"ancien"}])");
  // The engine may have dropped the whole command: nothing more is written outside it.
  sqlite3_exec(magasin.connexion(), "PRAGMA max_page_count = 1000000", nullptr, nullptr, nullptr);
  // Once the engine has rolled back by itself, a later write would commit on its own, so the store
  // has to refuse it although the Transaction object still exists.
  if (!magasin.lire("autre")) {
    EXPECT_FALSE(magasin.ecrire("apres", "[]"));
    EXPECT_FALSE(magasin.lire("apres"));
  }
}

// Records put first one by one must read back exactly as if the whole list had been written, and the
// codes drawn from the stored rows must match the generators run over the read list.
TEST_F(Collections, AjoutEnTeteCommeUneReecriture) {
  struct Cas {
    const char* nom;
    std::optional<std::string> texteInitial;  // nullopt: clé absente
  };
  // A whole text longer than the parts a conversion writes at a time, and one unreadable only at its end.
  std::string long_ = "[";
  // With the head record this makes 25002 rows, so the conversion needs three parts of at most
  // 10000.
  for (int i = 0; i < 25001; ++i)
    long_ += (i ? "," : "") + std::string(R"({"id":"r)") + std::to_string(i) + "\"}";
  // The fault comes after two full parts have been written, so the insert must undo them before
  // setting the text aside.
  const std::string finIllisible = long_ + R"(,{"id":])";
  long_ += "]";
  const Cas cas[] = {
      {"clé absente", std::nullopt},
      {"liste vide", "[]"},
      {"texte d'une version précédente", R"([{"id":"v","code":"ALI-0041"},7,{"code":"ALI-0900"}])"},
      {"texte illisible", "pas du JSON"},
      {"long texte", long_},
      {"texte illisible en fin", finIllisible},
  };
  // Each record tests one point of the numbering. "RAT-12-0007" counts 7 by its last digits but
  // 120007 by all its digits, the record without id must not count despite its 9999, and the
  // numeric code 3 counts as 3.
  const Json ajouts = Json::parse(R"([
    {"id":"a","code":"ALI-0002","quantite":1.5,"aliment":"Granulé 2 mm"},
    {"id":"b","code":"RAT-12-0007"},
    {"sansId":true,"code":"ALI-9999"},
    {"id":"c","code":3},
    {"id":"d"}])");
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Magasin magasin(fichier());
    // The cases share one file, so the key is erased and the number of texts set aside is compared
    // as a difference.
    ASSERT_TRUE(dansUneTransaction(magasin, [&] { return magasin.effacer("k"); }));
    const auto misDeCoteAvant = magasin.nombreMisDeCote("k");
    Json attendu = Json::array();
    if (c.texteInitial) {
      ASSERT_TRUE(dansUneTransaction(magasin, [&] { return magasin.ecrire("k", *c.texteInitial); }));
      // For an unreadable text the expected list stays empty, since the first insert replaces it
      // with a list of one record.
      if (auto valeur = lireJson(*c.texteInitial); valeur && valeur->is_array()) attendu = *valeur;
    }
    for (const auto& ajout : ajouts) {
      lireCollection(magasin, "k");  // a cached list must follow the insert
      ASSERT_TRUE(dansUneTransaction(magasin, [&] { return ajouterEnTete(magasin, horloge_, "k", ajout); }));
      // The expected list grows by a plain insert in memory, which is the full rewrite the stored
      // rows are compared with.
      attendu.insert(attendu.begin(), ajout);
      EXPECT_EQ(magasin.lire("k"), versTexteJson(attendu));
      const Json lue = lireCollection(magasin, "k");
      // The second store has no cached list, so this compares the cache updated by the insert with
      // a parse of the stored text.
      EXPECT_EQ(versTexteJson(lue), versTexteJson(lireCollection(Magasin(fichier()), "k")));
      // With the text from the earlier version, the first insert gives ALI-0042: 0041 is the
      // largest code on a record with an id, and 0900 belongs to one without.
      EXPECT_EQ(codeSuivantStocke(magasin, "k", "ALI"), codeSuivant(lue, "ALI"));
      EXPECT_EQ(codeSuivantChiffresStocke(magasin, "k", "ALI"), codeSuivantChiffres(lue, "ALI"));
      EXPECT_FALSE(listeIllisible(magasin, "k"));
    }
    // The prefix matches both unreadable cases. Each sets its text aside once, at the first
    // insert; the four later inserts find a readable list.
    EXPECT_EQ(magasin.nombreMisDeCote("k") - misDeCoteAvant,
              std::string_view(c.nom).starts_with("texte illisible") ? 1 : 0);
  }
}

TEST_F(Collections, AjoutEnTeteAnnuleAvecLaCommande) {
  Magasin magasin(fichier());
  ASSERT_TRUE(dansUneTransaction(magasin, [&] {
    return ecrireCollection(magasin, horloge_, "k", Json::array({{{"id", "a"}, {"code", "ALI-0001"}}}));
  }));
  {
    // This transaction is left without valider, so its end must undo the row, the cached list and
    // the highest code number together.
    Transaction transaction(magasin);
    ASSERT_TRUE(ajouterEnTete(magasin, horloge_, "k", {{"id", "b"}, {"code", "ALI-0002"}}));
    EXPECT_EQ(lireCollection(magasin, "k").size(), 2u);
  }
  EXPECT_EQ(magasin.lire("k"), R"([{"id":"a","code":"ALI-0001"}])");
  EXPECT_EQ(lireCollection(magasin, "k").size(), 1u);
  // The code numbers are back at 1, so the next code is the one the cancelled record had used.
  EXPECT_EQ(codeSuivantStocke(magasin, "k", "ALI"), "ALI-0002");
  // A whole text written over the rows replaces them.
  ASSERT_TRUE(dansUneTransaction(magasin, [&] { return magasin.ecrire("k", R"([{"id":"z"}])"); }));
  EXPECT_EQ(magasin.lire("k"), R"([{"id":"z"}])");
  // The replacing text holds a record without code, so numbering starts again; a number kept from
  // the old rows would give ALI-0002.
  EXPECT_EQ(codeSuivantStocke(magasin, "k", "ALI"), "ALI-0001");
  Magasin lecture(fichier(), Magasin::Mode::LectureSeule);
  Transaction transaction(lecture);
  EXPECT_FALSE(ajouterEnTete(lecture, horloge_, "k", {{"id", "y"}}));
  EXPECT_EQ(lecture.lire("k"), R"([{"id":"z"}])");
}

// No write lands on its own: outside a transaction, or when the transaction could not begin because
// another connection held the write lock (released before the writes come).
TEST_F(Collections, EcrituresRefuseesHorsDUneTransaction) {
  Magasin magasin(fichier());
  // Shortens the wait for a held lock to 50 ms, since each write below meets a refused begin.
  sqlite3_busy_timeout(magasin.connexion(), 50);
  ASSERT_TRUE(dansUneTransaction(magasin, [&] { return magasin.ecrire("k", R"([{"id":"a"}])"); }));
  const std::pair<const char*, std::function<bool()>> ecritures[] = {
      {"ecrire", [&] { return magasin.ecrire("k", "[]"); }},
      {"effacer", [&] { return magasin.effacer("k"); }},
      {"ecrireCollection", [&] { return ecrireCollection(magasin, horloge_, "k", Json::array()); }},
      {"ajouterEnTete",
       [&] {
         return ajouterEnTete(magasin, horloge_, "k", {{"id", "b"}});
       }},
      {"ecrireObjet", [&] { return ecrireObjet(magasin, horloge_, "o", Json::object()); }},
  };
  for (const auto& [nom, ecrire] : ecritures) {
    EXPECT_FALSE(ecrire()) << nom << " sans transaction";
    // Declared outside the block so that the refused transaction outlives the lock held by the
    // other connection.
    std::optional<Transaction> refusee;
    {
      Magasin autre(fichier());
      Transaction verrou(autre);
      ASSERT_TRUE(verrou.commencee());
      // The other connection holds the write lock at this point, so this begin fails.
      refusee.emplace(magasin);
      EXPECT_FALSE(refusee->commencee()) << nom;
    }
    // The lock is free again, so the engine itself would accept the write; the refusal has to come
    // from the transaction that never began.
    EXPECT_FALSE(ecrire()) << nom << " après un début de transaction refusé";
    EXPECT_FALSE(refusee->valider()) << nom;
    refusee.reset();
    // Read through a new store, so the check bears on the file and not on a cache.
    EXPECT_EQ(Magasin(fichier()).lire("k"), R"([{"id":"a"}])") << nom;
    EXPECT_FALSE(Magasin(fichier()).lire("o")) << nom;
  }
}

// A list kept row by row with one row that is not JSON is unreadable, whoever wrote that row and
// whenever: by another connection now, or before this version marked such rows.
TEST_F(Collections, UneLigneIllisibleRendLaListeIllisible) {
  // The statements run directly on a connection, outside the store's own functions. The first two
  // damage or add a row while the marks are in place; the third removes the marking table and
  // triggers first, so the fault has to be found when the file is opened again.
  const std::pair<const char*, const char*> cas[] = {
      {"ligne réécrite par une autre connexion", "UPDATE elements SET texte = 'pas du JSON' WHERE rang = 1"},
      {"ligne ajoutée par une autre connexion",
       "INSERT INTO elements (cle, rang, texte, numero_fin, numero_chiffres) VALUES ('k', 9, '{\"id\":', 0, "
       "0)"},
      {"ligne écrite avant que les lignes illisibles soient notées",
       "DROP TABLE listes_illisibles; DROP TRIGGER elements_illisibles_insert;"
       " DROP TRIGGER elements_illisibles_update; UPDATE elements SET texte = '[1,' WHERE rang = 0"},
  };
  for (const auto& [nom, sql] : cas) {
    SCOPED_TRACE(nom);
    // A new file for each case, because the third one changes the schema and the count of texts
    // set aside is expected to be exactly 1.
    std::filesystem::remove(fichier());
    {
      Magasin magasin(fichier());
      ASSERT_TRUE(dansUneTransaction(magasin, [&] {
        return ecrireCollection(magasin, horloge_, "k", Json::array({{{"id", "a"}}, {{"id", "b"}}}));
      }));
      // Asked once before the damage, so the row list is known to be readable at first.
      EXPECT_FALSE(listeIllisible(magasin, "k"));
      Magasin autre(fichier());
      ASSERT_EQ(sqlite3_exec(autre.connexion(), sql, nullptr, nullptr, nullptr), SQLITE_OK);
    }
    Magasin magasin(fichier());
    EXPECT_TRUE(listeIllisible(magasin, "k"));
    EXPECT_TRUE(lireLignes(magasin, "k").erreur);
    EXPECT_TRUE(lireCollection(magasin, "k").empty());
    // The text as rebuilt from the damaged rows, kept to show below that the write really replaced
    // it.
    const auto ancien = magasin.lire("k");
    // Replaced only by a caller that means it: the old text is kept aside first.
    ASSERT_TRUE(dansUneTransaction(magasin, [&] {
      return ecrireCollection(magasin, horloge_, "k", Json::array({{{"id", "c"}}}));
    }));
    EXPECT_EQ(magasin.nombreMisDeCote("k"), 1);
    EXPECT_FALSE(listeIllisible(magasin, "k"));
    // A key that was never written is empty, not unreadable.
    EXPECT_FALSE(listeIllisible(magasin, "autre"));
    EXPECT_NE(magasin.lire("k"), ancien);
  }
  // Mended by another tool: readable again, mark or not.
  Magasin magasin(fichier());
  // The file is the one left by the last case, where the key holds one readable record. Both
  // stores stay open, so each change below has to be noticed without opening the file again.
  Magasin autre(fichier());
  ASSERT_EQ(sqlite3_exec(autre.connexion(), "UPDATE elements SET texte = 'x' WHERE cle = 'k'", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  EXPECT_TRUE(listeIllisible(magasin, "k"));
  ASSERT_EQ(sqlite3_exec(autre.connexion(), R"(UPDATE elements SET texte = '{"id":"d"}' WHERE cle = 'k')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // The answer must follow the current text of the row: a mark left by the earlier fault may not
  // keep the list unreadable.
  EXPECT_FALSE(listeIllisible(magasin, "k"));
  EXPECT_EQ(lireCollection(magasin, "k").size(), 1u);
}

TEST_F(Collections, TransactionNonValideeNeLaisseRien) {
  Magasin magasin(fichier());
  ASSERT_TRUE(dansUneTransaction(magasin, [&] { return magasin.ecrire("k", "[]"); }));
  {
    // Two keys are written and the block ends without valider, so one must return to its old text
    // and the other must not exist.
    Transaction transaction(magasin);
    ASSERT_TRUE(magasin.ecrire("k", R"([{"id":"a"}])"));
    ASSERT_TRUE(magasin.ecrire("l", R"([{"id":"b"}])"));
  }
  EXPECT_EQ(magasin.lire("k"), "[]");
  EXPECT_FALSE(magasin.lire("l"));
}

// A process killed in the middle of its writes leaves each key with its old or its new text.
TEST_F(Collections, ArretBrutalPendantLesEcritures) {
  {
    // This store is closed before the fork, since an SQLite connection must not be carried into a
    // child process.
    Magasin magasin(fichier());
    ASSERT_TRUE(
        dansUneTransaction(magasin, [&] { return magasin.ecrire("a", "[]") && magasin.ecrire("b", "[]"); }));
  }
  const pid_t enfant = fork();
  ASSERT_GE(enfant, 0);
  if (enfant == 0) {
    Magasin magasin(fichier());
    // The loop has no end, so the child never returns into the test framework; only the signal
    // stops it.
    for (int i = 1;; ++i) {
      Transaction transaction(magasin);
      Json liste = Json::array();
      // Each round writes the same 200 records with a new round number to both keys, so a mix of
      // two rounds would make the texts differ.
      for (int j = 0; j < 200; ++j) liste.push_back({{"id", std::to_string(j)}, {"tour", i}});
      const std::string texte = versTexteJson(liste);
      magasin.ecrire("a", texte);
      magasin.ecrire("b", texte);
      transaction.valider();
    }
  }
  // Leaves the child time to run many rounds, so that the signal lands at an arbitrary point of
  // one.
  usleep(300 * 1000);
  kill(enfant, SIGKILL);
  // Waits until the child is gone, and its file locks with it, before the file is opened again.
  waitpid(enfant, nullptr, 0);

  Magasin magasin(fichier());
  const auto a = magasin.lire("a");
  const auto b = magasin.lire("b");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(*a, *b);  // both keys were written by the same command
  auto liste = lireJson(*a);
  ASSERT_TRUE(liste && liste->is_array());
  // The list is still empty if the child was stopped before its first commit; any other size would
  // be a partial write.
  EXPECT_TRUE(liste->empty() || liste->size() == 200u);
}

}  // namespace
}  // namespace nivoka

namespace nivoka {
namespace {

TEST_F(Collections, EcritureDUnAutreProcessusVueMalgreLeCache) {
  Magasin premier(fichier());
  Magasin second(fichier());
  {
    Transaction transaction(premier);
    // This write also leaves the list in the first store's cache, which the second store's write
    // below makes out of date.
    ASSERT_TRUE(ecrireCollection(premier, horloge_, "k", Json::array({{{"id", "a"}}})));
    ASSERT_TRUE(transaction.valider());
  }
  {
    Transaction transaction(second);
    ASSERT_TRUE(ecrireCollection(second, horloge_, "k", Json::array({{{"id", "b"}}})));
    ASSERT_TRUE(transaction.valider());
  }
  Transaction transaction(premier);
  // Only a cache that notices commits from other connections gives "b" here; the first store's own
  // list would give "a".
  EXPECT_EQ(lireCollection(premier, "k")[0]["id"], "b");
}

}  // namespace
}  // namespace nivoka
