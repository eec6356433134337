/*
 * Exercises backup and restore through the core's commands: a document is written from a seeded
 * store, analysed, altered, restored and compared. Two plain tests first fix the text escaping and
 * the key order that a document's digest depends on. The others share a fixture that seeds four
 * saved keys holding four records, plus one bookkeeping key, and many expected counts start from
 * those fours. The usual path is document(), then fichier(), then a command run either on this
 * store or on a second core with its own folder.
 */
#include <sodium.h>

#include <fstream>

#include "sauvegarde/document.h"
#include "sauvegarde/lecture.h"
#include "sauvegarde/texte_js.h"
#include "tests/outils/essai_noyau.h"

namespace nivoka {
namespace {

using essais::EssaiNoyau;

TEST(TexteJs, CommeJsonStringify) {
  // In the pair case ED A0 BD is D83D and ED B8 80 is DE00: 0x10000 + 0x3D * 0x400 + 0x200 =
  // 0x1F600, the emoji expected.
  const struct {
    std::string stocke, attendu;
  } cas[] = {
      {"a\"b\\c/d", R"("a\"b\\c/d")"},
      {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
      {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
      {"\u007f é 😀", "\"\u007f é 😀\""},
      // Surrogates kept in their three-byte form: a lone one escaped, a pair joined.
      {"\xED\xA0\x80", R"("\ud800")"},
      {"\xED\xBF\xBF!", R"("\udfff!")"},
      {"\xED\xA0\xBD\xED\xB8\x80", "\"😀\""},
      {"\xFF", "\"\uFFFD\""},
  };
  for (const auto& c : cas) {
    std::string sortie;
    // The function appends, so each case needs a fresh string.
    ajouterTexteJs(sortie, c.stocke);
    EXPECT_EQ(sortie, c.attendu);
  }
}

TEST(TexteJs, OrdreDesUnitesUtf16) {
  EXPECT_TRUE(avantEnUtf16("a", "b"));
  // Plain code unit order, not alphabetical: Z is 5A and a is 61.
  EXPECT_TRUE(avantEnUtf16("Z", "a"));
  // U+1F600 is D83D DE00 in UTF-16: before U+FF21, whereas its UTF-8 bytes sort after.
  EXPECT_TRUE(avantEnUtf16("😀", "\uFF21"));
  // The reverse has to be false as well, or a comparison that answers true to everything would
  // pass.
  EXPECT_FALSE(avantEnUtf16("\uFF21", "😀"));
}

// Computed here directly with libsodium, so that the digest in a document is compared with one the
// core did not produce. The buffer takes two digits for each of the 32 bytes and the terminating
// zero that sodium_bin2hex writes, 65 in all.
std::string sha256(std::string_view texte) {
  unsigned char octets[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(octets, reinterpret_cast<const unsigned char*>(texte.data()), texte.size());
  char hex[crypto_hash_sha256_BYTES * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, octets, sizeof octets);
  return hex;
}

// Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
// statement, so the file is complete on return.
void ecrireFichier(const std::filesystem::path& chemin, std::string_view texte) {
  std::ofstream(chemin, std::ios::binary) << texte;
}

class Sauvegarde : public EssaiNoyau {
 protected:
  void SetUp() override {
    // Two records; the quotes in the name end up escaped twice in a document, once by the list's
    // own text and once as a member of `donnees`.
    ecrire("nivoka-pisci-lots-v1", Json::array({{{"id", "L1"}, {"nom", "Étang \"nord\""}}, {{"id", "L2"}}}));
    ecrireTexte("nivoka-pisci-structure", R"({"nom":"Coopérative de Say"})");
    // A saved text need not be JSON: it has to travel unchanged and counts for no record.
    ecrireTexte("nivoka-pisci-meteo-cache-v1", "pas du JSON");
    // Bookkeeping, which a document must leave out; EtatEtSuivi also measures the backup's age
    // from this instant.
    ecrireTexte("nivoka-pisci-sauvegarde-derniere", "2025-01-01T00:00:00.000Z");
    // A journal kept element by element, as rations are.
    ASSERT_TRUE(essais::dansUneTransaction(magasin(), [&] {
      // Each call puts its record at the head, which is why D2 stands before D1 in the expected
      // document.
      return ajouterEnTete(magasin(), *horloge_, "nivoka-pisci-distributions-v1",
                           {{"id", "D1"}, {"quantite", 2}}) &&
             ajouterEnTete(magasin(), *horloge_, "nivoka-pisci-distributions-v1",
                           {{"id", "D2"}, {"quantite", 3}});
    }));
  }

  std::string document() {
    std::string texte;
    // The fixed instant makes `creeLe` predictable; the document arrives in pieces, and answering
    // true asks for the next one.
    const auto resume = noyau_.sauvegarder(Instant{essais::kInstantEssai}, [&](std::string_view morceau) {
      texte.append(morceau);
      return true;
    });
    // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void.
    EXPECT_TRUE(resume.has_value());
    return texte;
  }

  // Each call takes a new number, so one test can keep several files without overwriting any.
  std::filesystem::path fichier(std::string_view texte) {
    const auto chemin = dossier_.chemin() / ("essai-" + std::to_string(++numero_) + ".json");
    ecrireFichier(chemin, texte);
    return chemin;
  }

  // Restores the file with a second core on a fresh data folder (`ailleurs_`): the answer.
  Json restaurerAilleurs(const std::filesystem::path& chemin) {
    ailleurs_.ouvrir();
    return Json::parse(
        ailleurs_.executer("sauvegarde.remplacer", versTexteJson({{"chemin", chemin.string()}})));
  }
  std::filesystem::path baseAilleurs() const {
    return dossierAilleurs_.chemin() / "nivoka-pisciculture.sqlite";
  }
  // Every saved key's text, in a store.
  static std::map<std::string, std::string> textes(const Magasin& magasin) {
    std::map<std::string, std::string> resultat;
    for (const std::string& cle : clesSauvegardees(magasin)) resultat[cle] = *magasin.lire(cle);
    return resultat;
  }

  int numero_ = 0;
  essais::DossierTemporaire dossierAilleurs_;
  // Declared after its folder: members are built in order and destroyed in reverse, so the core is
  // closed before the folder object goes.
  Noyau ailleurs_{dossierAilleurs_.chemin(), horloge_};
};

TEST_F(Sauvegarde, DocumentAvecSonControle) {
  const std::string texte = document();
  const std::string debut =
      R"({"format":"nivoka-sauvegarde","versionFormat":1,"produit":{"id":"pisciculture","nom":"NIVOKA Pisciculture Pro",)"
      R"("version":"1.0.4"},"creeLe":"2025-03-04T09:15:02.123Z","enregistrements":4,"controle":")";
  ASSERT_TRUE(texte.starts_with(debut)) << texte.substr(0, 300);
  // `debut` ends at the opening quote of `controle`, so the 64 hexadecimal digits of the SHA-256
  // follow directly.
  const std::string controle = texte.substr(debut.size(), 64);
  // 11 is the length of ,"donnees": and leads to the opening brace of the object.
  const size_t donnees = texte.find(R"(,"donnees":)") + 11;
  // The final 1 drops the brace that closes the root object, which the digest does not cover.
  const std::string membres = texte.substr(donnees, texte.size() - donnees - 1);
  EXPECT_EQ(controle, sha256(membres));
  // Keys sorted, the bookkeeping key left out, every text as stored.
  EXPECT_EQ(
      membres,
      R"({"nivoka-pisci-distributions-v1":"[{\"id\":\"D2\",\"quantite\":3},{\"id\":\"D1\",\"quantite\":2}]",)"
      R"("nivoka-pisci-lots-v1":"[{\"id\":\"L1\",\"nom\":\"Étang \\\"nord\\\"\"},{\"id\":\"L2\"}]",)"
      R"("nivoka-pisci-meteo-cache-v1":"pas du JSON","nivoka-pisci-structure":"{\"nom\":\"Coopérative de Say\"}"})");
  // Two batches and two distributions; the other two members are not lists and add nothing.
  EXPECT_EQ(reussir("sauvegarde.analyser", {{"chemin", fichier(texte).string()}})["enregistrements"], 4);
}

// A text of several megabytes, with accents and quotes across the pieces the check digests one at a time:
// it verifies, restores byte for byte, and a change at its far end is still seen.
TEST_F(Sauvegarde, LongTexteVerifieEtRestaure) {
  std::string long_ = "[";
  // 40,000 records of about 43 bytes make some 1.7 million bytes, more than the 1,048,576 the
  // reader digests in one piece, so at least one cut falls inside the text.
  for (int i = 0; i < 40000; ++i) {
    long_ +=
        (i ? "," : "") + std::string(R"({"id":"R)") + std::to_string(i) + R"(","note":"bassin \"é\" ✓"})";
  }
  long_ += "]";
  ecrireTexte("nivoka-pisci-qualite-eau-v1", long_);
  std::string texte = document();
  // The 40,000 new records and the 4 seeded ones.
  EXPECT_EQ(reussir("sauvegarde.analyser", {{"chemin", fichier(texte).string()}})["enregistrements"], 40004);

  const Json reponse = restaurerAilleurs(fichier(texte));
  ASSERT_EQ(reponse["ok"], true) << reponse.dump();
  EXPECT_EQ(Magasin(baseAilleurs()).lire("nivoka-pisci-qualite-eau-v1"), long_);

  const size_t dernier = texte.rfind("R39999");
  // One letter for another keeps the JSON valid and the length equal, so only the digest can tell.
  texte[dernier] = 'S';
  EXPECT_EQ(erreur(appeler("sauvegarde.analyser", {{"chemin", fichier(texte).string()}})),
            "Sauvegarde endommagée ou modifiée : le contrôle d'intégrité a échoué. Rien n'a été restauré.");
}

TEST_F(Sauvegarde, RefusDansLOrdre) {
  const std::string bon = document();
  // Works on a copy of the good document and changes the first match only. The expectation names a
  // pattern that no longer occurs, since replace would then throw without saying which.
  auto remplacer = [&](std::string_view avant, std::string_view apres) {
    std::string texte = bon;
    const size_t position = texte.find(avant);
    EXPECT_NE(position, std::string::npos) << avant;
    return texte.replace(position, avant.size(), apres);
  };
  const std::string integrite =
      "Sauvegarde endommagée ou modifiée : le contrôle d'intégrité a échoué. Rien n'a été restauré.";
  // No case recomputes `controle`. Changes to the header lie outside the digest, so only their own
  // checks can refuse them; a number among the members must be named as such before the digest is
  // compared.
  const struct {
    std::string nom, texte, attendu;
  } cas[] = {
      {"illisible", bon.substr(0, bon.size() - 1),
       "Ce fichier n'est pas une sauvegarde NIVOKA (format illisible)."},
      {"liste", "[1,2]", "Ce fichier n'est pas une sauvegarde NIVOKA."},
      {"format", remplacer("nivoka-sauvegarde", "autre"), "Ce fichier n'est pas une sauvegarde NIVOKA."},
      {"sans donnees", remplacer(R"("donnees":)", R"("autres":)"),
       "Ce fichier n'est pas une sauvegarde NIVOKA."},
      {"format futur", remplacer(R"("versionFormat":1)", R"("versionFormat":2)"),
       "Ce fichier n'est pas une sauvegarde NIVOKA."},
      {"autre produit",
       remplacer(R"("id":"pisciculture","nom":"NIVOKA Pisciculture Pro")",
                 R"("id":"elevage","nom":"NIVOKA Élevage")"),
       "Cette sauvegarde vient de NIVOKA Élevage : elle ne peut pas être restaurée dans NIVOKA Pisciculture "
       "Pro."},
      {"produit sans nom",
       remplacer(R"("id":"pisciculture","nom":"NIVOKA Pisciculture Pro",)", R"("id":"x",)"),
       "Cette sauvegarde vient de un autre logiciel : elle ne peut pas être restaurée dans NIVOKA "
       "Pisciculture Pro."},
      {"nombre", remplacer(R"("pas du JSON")", "42"), "Sauvegarde endommagée : contenu inattendu."},
      {"un caractère", remplacer("Coopérative de Say", "Coopérative de Sax"), integrite},
      {"membres permutés",
       remplacer(
           R"("nivoka-pisci-meteo-cache-v1":"pas du JSON","nivoka-pisci-structure":"{\"nom\":\"Coopérative de Say\"}")",
           R"("nivoka-pisci-structure":"{\"nom\":\"Coopérative de Say\"}","nivoka-pisci-meteo-cache-v1":"pas du JSON")"),
       integrite},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(erreur(appeler("sauvegarde.analyser", {{"chemin", fichier(c.texte).string()}})), c.attendu)
        << c.nom;
    // The restore runs the same analysis before it erases a key, so it must give the same refusal.
    EXPECT_EQ(erreur(appeler("sauvegarde.remplacer", {{"chemin", fichier(c.texte).string()}})), c.attendu)
        << c.nom;
  }
  // A byte-order mark and escaped characters read as the same texts.
  const std::string echappe = remplacer("Coopérative", "Coop\\u00e9rative");
  EXPECT_EQ(
      reussir("sauvegarde.analyser", {{"chemin", fichier("\xEF\xBB\xBF" + echappe).string()}})["tables"], 4);
  // Beyond the size limit, whatever the content (a sparse file).
  const auto enorme = fichier(bon);
  // One byte above the limit. The added zeros are not JSON, so getting the size message rather
  // than the unreadable one shows that the size is judged first.
  std::filesystem::resize_file(enorme, kTailleMaxSauvegarde + 1);
  EXPECT_EQ(erreur(appeler("sauvegarde.analyser", {{"chemin", enorme.string()}})),
            "Fichier trop volumineux.");
}

TEST_F(Sauvegarde, RestaurationAlIdentiqueDansUnDossierNeuf) {
  const Json reponse = restaurerAilleurs(fichier(document()));
  ASSERT_EQ(reponse["ok"], true) << reponse.dump();
  // Compares both stores key by key, so a missing, added or altered text fails.
  EXPECT_EQ(textes(Magasin(baseAilleurs())), textes(magasin()));
  // The restored batches are read through their rebuilt derived tables.
  EXPECT_EQ(Json::parse(ailleurs_.executer("lots.lister", "{}"))["lots"].size(), 1u);
  // The write-ahead log is the store's mode again once the restore is over.
  sqlite3* brut = nullptr;
  // Opened directly and read only, so that the test looks at the mode without setting it;
  // write-ahead logging is recorded in the database file, where another connection finds it.
  ASSERT_EQ(sqlite3_open_v2(baseAilleurs().c_str(), &brut, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* mode = nullptr;
  sqlite3_prepare_v2(brut, "PRAGMA journal_mode", -1, &mode, nullptr);
  ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
  // The text belongs to the statement and is gone once it is finalized, so it is compared first.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
  sqlite3_finalize(mode);
  sqlite3_close(brut);
}

// Lists come back as rows (read a page at a time, never one huge stored value) when their text is written
// compactly, each element with its exact bytes; any other text comes back as it stands.
TEST_F(Sauvegarde, ListesRestaureesEnLignesAuxOctetsPres) {
  ecrireTexte("nivoka-pisci-ventes-v1", R"([{"id":"V1","client":"Aw\u00e9 \"fils\"","quantite":1.50},7])");
  ecrireTexte("nivoka-pisci-achats-v1", "[]");
  // The blanks inside the brackets make the list readable but not compact, so it has to stay one
  // stored text.
  ecrireTexte("nivoka-pisci-clients-v1", R"([ {"id":"C1"} ])");
  // The first element is sound and the second broken, so the list must fall back to its whole text
  // even after a good start.
  ecrireTexte("nivoka-pisci-encaissements-v1", R"([{"id":"E1"},{"id":])");
  ASSERT_EQ(restaurerAilleurs(fichier(document()))["ok"], true);
  Magasin relu(baseAilleurs());
  EXPECT_EQ(textes(relu), textes(magasin()));
  for (const char* cle : {"nivoka-pisci-ventes-v1", "nivoka-pisci-achats-v1", "nivoka-pisci-lots-v1"})
    EXPECT_TRUE(relu.estListeEnLignes(cle)) << cle;
  for (const char* cle :
       {"nivoka-pisci-clients-v1", "nivoka-pisci-encaissements-v1", "nivoka-pisci-structure"})
    EXPECT_FALSE(relu.estListeEnLignes(cle)) << cle;
  // Read through its rows like any list: the record and its escaped name.
  const Json vue = Json::parse(ailleurs_.executer("ventes.lire", "{}"));
  // The 7 stays in the store but is not shown as a sale.
  ASSERT_EQ(vue["ventes"].size(), 1u) << vue.dump();
  EXPECT_EQ(vue["ventes"][0]["client"], "Awé \"fils\"");
}

TEST_F(Sauvegarde, RestaurationRefuseeParLeStockageNeChangeRien) {
  const auto chemin = fichier(document());
  // Changed after the backup, so that the previous data differ from the file's and a partial
  // restore would show.
  ecrire("nivoka-pisci-lots-v1", Json::array({{{"id", "L9"}, {"nom", "Après la sauvegarde"}}}));
  // This key is not in the file: a restore erases it, so the rollback has to bring it back.
  ecrireTexte("nivoka-pisci-clients-v1", "[]");
  std::map<std::string, std::string> avant;
  for (const std::string& cle : magasin().cles()) avant[cle] = *texte(cle);
  // This key stands last in the file, so a restore that gets as far as writing it has already
  // written the other members.
  refuserEcritures("nivoka-pisci-structure");
  // Alone on the store the core writes a restore through a rollback journal; beside another connection
  // it keeps the write-ahead log. Both put everything back.
  for (const bool seul : {false, true}) {
    SCOPED_TRACE(seul ? "seul sur la base" : "autre connexion ouverte");
    if (seul) magasin_.reset();
    EXPECT_EQ(erreur(appeler("sauvegarde.remplacer", {{"chemin", chemin.string()}})),
              "Restauration impossible (espace de stockage insuffisant). Les données précédentes ont été "
              "remises en place.");
    std::map<std::string, std::string> apres;
    for (const std::string& cle : magasin().cles()) apres[cle] = *texte(cle);
    EXPECT_EQ(apres, avant);
  }
}

TEST_F(Sauvegarde, JournalDUneSauvegardeCompleteApresRestauration) {
  ecrire("nivoka-pisci-encaissement-journal-v1",
         {{"paiement", {{"id", "P1"}, {"venteId", "V1"}, {"montant", 5}, {"financeId", "F1"}}},
          {"operation", {{"id", "F1"}, {"code", "FIN-0001"}}}});
  // Taken while the journal still holds an unfinished payment, so the file carries that journal.
  const auto chemin = fichier(document());
  reussir("finances.lire");  // completes it here
  ASSERT_FALSE(texte("nivoka-pisci-encaissement-journal-v1"));
  reussir("sauvegarde.remplacer", {{"chemin", chemin.string()}});
  // No other command runs after the restore, so the restore command itself must have completed the
  // journal it brought back.
  EXPECT_FALSE(texte("nivoka-pisci-encaissement-journal-v1"));
  // P1 and F1 appear once each, although the same journal was completed before the restore and
  // again after it.
  EXPECT_EQ(liste("nivoka-pisci-finances-v1").size(), 1u);
  EXPECT_EQ(liste("nivoka-pisci-encaissements-v1").size(), 1u);
}

// A backup of the page's engine whose texts hold lone surrogates, as it could store them.
TEST_F(Sauvegarde, SurrogatsIsolesRelusEtReecrits) {
  // The text the digest covers: lone surrogates escaped, the emoji and U+FDD0 as plain characters.
  // The file below escapes these two as well and must still verify.
  const std::string commeJs = "{\"k\":\"a\\ud800b\\udc00 😀 \uFDD0\"}";
  const std::string fichierJs =
      R"({"format":"nivoka-sauvegarde","versionFormat":1,"produit":{"id":"pisciculture"},)"
      R"("controle":")" +
      sha256(commeJs) + R"(","donnees":{"k":"a\ud800b\udc00 \ud83d\ude00 \ufdd0"}})";
  const auto chemin = fichier(fichierJs);
  ASSERT_EQ(reussir("sauvegarde.analyser", {{"chemin", chemin.string()}})["tables"], 1);
  reussir("sauvegarde.remplacer", {{"chemin", chemin.string()}});
  // The literal is split because b is a hexadecimal digit and would be read as part of \x80.
  EXPECT_EQ(texte("k"),
            "a\xED\xA0\x80"
            "b\xED\xB0\x80 😀 \uFDD0");
  // Written back as the engine wrote it, so the new backup verifies too.
  const std::string nouveau = document();
  EXPECT_NE(nouveau.find(R"("donnees":{"k":"a\ud800b\udc00 😀 )"), std::string::npos) << nouveau;
  // The restore erased the seeded keys, so `k` is the only member left.
  EXPECT_EQ(reussir("sauvegarde.analyser", {{"chemin", fichier(nouveau).string()}})["tables"], 1);
}

// The count the settings screen shows follows every write, though each key's count is kept between calls.
TEST_F(Sauvegarde, NombreDEnregistrementsSuitLesEcritures) {
  EXPECT_EQ(reussir("sauvegarde.etat")["enregistrements"], 4);
  // Asked again with no write in between, so that a count kept from the first call is used.
  EXPECT_EQ(reussir("sauvegarde.etat")["enregistrements"], 4);
  ASSERT_TRUE(essais::dansUneTransaction(magasin(), [&] {
    return ajouterEnTete(magasin(), *horloge_, "nivoka-pisci-distributions-v1",
                         {{"id", "D3"}, {"quantite", 1}});
  }));
  EXPECT_EQ(reussir("sauvegarde.etat")["enregistrements"], 5);
  ecrire("nivoka-pisci-lots-v1", Json::array({{{"id", "L1"}, {"nom", "A"}}}));
  // The list of batches goes from two records to one: 5 - 1 = 4.
  EXPECT_EQ(reussir("sauvegarde.etat")["enregistrements"], 4);
  ecrire("nivoka-pisci-stocks-v1", Json::array({{{"id", "S1"}}, {{"id", "S2"}}}));
  // A key that had no count before adds its two records: 4 + 2 = 6.
  EXPECT_EQ(reussir("sauvegarde.etat")["enregistrements"], 6);
}

TEST_F(Sauvegarde, EtatEtSuivi) {
  aujourdhui("2025-01-09");
  Json etat = reussir("sauvegarde.etat");
  EXPECT_EQ(etat["ancienne"], true);  // 8 days
  // The setting was never written, and anything but "non" counts as active.
  EXPECT_EQ(etat["auto"], true);
  aujourdhui("2025-01-08");
  // The warning needs more than 7 whole days, so the seventh does not raise it yet.
  EXPECT_EQ(reussir("sauvegarde.etat")["ancienne"], false);  // 7 days
  reussir("sauvegarde.auto", {{"active", false}});
  EXPECT_EQ(texte("nivoka-pisci-sauvegarde-auto-active"), "non");
  // With the motive "auto" the day is checked and stored too, besides the instant.
  reussir("sauvegarde.noter",
          {{"creeLe", "2025-01-08T10:00:00.000Z"}, {"motif", "auto"}, {"jour", "2025-01-08"}});
  EXPECT_EQ(texte("nivoka-pisci-sauvegarde-derniere-auto"), "2025-01-08");
  etat = reussir("sauvegarde.etat");
  EXPECT_EQ(etat["auto"], false);
  // Shown in local time: 10:00 UTC reads as 11:00, one hour ahead.
  EXPECT_EQ(etat["derniereTexte"], "8 janvier 2025 à 11:00");
}

}  // namespace
}  // namespace nivoka
