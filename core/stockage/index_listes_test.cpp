/*
 * Checks that the derived table of a list stays in step with the stored elements, whether they are
 * written through the store, changed behind its back or read under another table definition. The
 * tests write a small list under one key, then compare the derived rows, read by SQL in rank
 * order, with the stored text. Stale tables are brought up to date by mettreIndexAJour inside a
 * transaction. The tests that change the definition close the fixture's store first and open the
 * same file again with another IndexListe.
 */
#include "stockage/index_listes.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "stockage/collections.h"
#include "stockage/horloge.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"
#include "tests/outils/dossier_temporaire.h"
#include "tests/outils/transaction_essai.h"

namespace nivoka {
namespace {

using essais::dansUneTransaction;
using essais::DossierTemporaire;

constexpr std::string_view kCle = "nivoka-pisci-lots-v1";

using Sorte = ColonneDerivee::Sorte;
// One text column and one lenient number column; the second has an SQL name, `nombre`, that
// differs from its JSON field, so the tests would notice if the two were mixed up.
constexpr std::array<ColonneDerivee, 2> kColonnes = {
    {{"statut", Sorte::Texte, "statut"}, {"nombre", Sorte::Nombre, "nombreInitial"}}};
constexpr std::array<std::string_view, 1> kRequetes = {"statut"};
// IndexListe holds only views of the two arrays above, so they have to live at least as long as it
// does.
const IndexListe kIndexEssai{"lots", "index_lots", kColonnes, kRequetes};
const std::array<const IndexListe*, 1> kIndex = {&kIndexEssai};

class IndexListes : public ::testing::Test {
 protected:
  std::filesystem::path fichier() const { return dossier_.chemin() / "donnees.sqlite"; }
  // Opened on first use, with the test definition. A test that has reset magasin_ must not call
  // this again unless it wants the file reopened under kIndexEssai.
  Magasin& magasin() {
    if (!magasin_) magasin_ = std::make_unique<Magasin>(fichier(), Magasin::Mode::LectureEcriture, kIndex);
    return *magasin_;
  }

  // statut and nombre of each derived row, in list order.
  std::vector<std::string> lignes() {
    // Each row reads "id statut nombre", with '-' for a NULL id and " illisible" added when
    // `lisible` is 0. An empty or NULL statut leaves two spaces in a row, as in "-  0".
    std::vector<std::string> resultat;
    Lecture lecture(magasin(),
                    "SELECT coalesce(id, '-'), statut, nombre, lisible FROM index_lots ORDER BY rang");
    while (lecture.suivante()) {
      resultat.push_back(std::string(lecture.texte(0)) + " " + std::string(lecture.texte(1)) + " " +
                         std::to_string(static_cast<int>(lecture.nombre(2))) +
                         (lecture.entier(3) ? "" : " illisible"));
    }
    return resultat;
  }

  // A write by a program that does not know the derived tables (an older version, another tool).
  void ecrireDehors(std::string_view texte) {
    // This second store on the same file is given no list definitions, and it is closed when the
    // helper returns. A failed ASSERT here leaves only the helper, not the calling test.
    Magasin autre(fichier());
    ASSERT_TRUE(dansUneTransaction(autre, [&] { return autre.ecrire(kCle, texte); }));
  }

  // The update needs valider to be kept, so both are asserted under one transaction.
  void mettreAJour() {
    Transaction transaction(magasin());
    ASSERT_TRUE(magasin().mettreIndexAJour());
    ASSERT_TRUE(transaction.valider());
  }

  // Members are destroyed in reverse order: the store declared last goes before the folder object
  // that holds its file.
  DossierTemporaire dossier_;
  HorlogeFixe horloge_{Instant{std::chrono::milliseconds{1741079702123}}};
  std::unique_ptr<Magasin> magasin_;
};

TEST_F(IndexListes, EnPasAvecChaqueEcriture) {
  // The three elements cover a number typed as text ("1200" read as 1200), a record without id or
  // number, and an element that is not an object.
  const Json liste = Json::parse(
      R"([{"id":"a","statut":"En cours","nombreInitial":"1200"},{"sans":"id","statut":"Perdu"},7])");
  Transaction transaction(magasin());
  ASSERT_TRUE(ecrireCollection(magasin(), horloge_, kCle, liste));
  EXPECT_EQ(lignes(), (std::vector<std::string>{"a En cours 1200", "- Perdu 0", "-  0"}));
  EXPECT_EQ(magasin().nombreElements(kCle, false), 3);
  // With `true` the count is 1 out of 3, which matches the single element that has an id.
  EXPECT_EQ(magasin().nombreElements(kCle, true), 1);

  ASSERT_TRUE(
      ajouterEnTete(magasin(), horloge_, kCle, {{"id", "b"}, {"statut", "Récolté"}, {"nombreInitial", 5}}));
  auto trouve = magasin().elementParId(kCle, "a");
  ASSERT_TRUE(trouve);
  // Replacing keeps the element at its rank: the rows below show "a" still second, and the same
  // trouve->rang serves to delete it afterwards.
  ASSERT_TRUE(magasin().remplacerElement(kCle, trouve->rang,
                                         magasin().elementDe(kCle, {{"id", "a"}, {"statut", "Perdu"}})));
  EXPECT_EQ(lignes(), (std::vector<std::string>{"b Récolté 5", "a Perdu 0", "- Perdu 0", "-  0"}));
  ASSERT_TRUE(magasin().supprimerElement(kCle, trouve->rang));
  // The stored text is put together from the remaining rows, so it must show the new head, the
  // deletion and the untouched 7 in order.
  EXPECT_EQ(*magasin().lire(kCle),
            R"([{"id":"b","statut":"Récolté","nombreInitial":5},{"sans":"id","statut":"Perdu"},7])");
  EXPECT_EQ(magasin().nombreElements(kCle, true), 1);
  EXPECT_FALSE(magasin().indexPerimes());
}

// A list written again after one record was added, edited or removed keeps the rows of the others as
// they were (same ranks); whatever the change, its text and derived rows are those of the new list.
TEST_F(IndexListes, ReecritureNeRemplaceQueCeQuiDiffere) {
  const Json depart =
      Json::parse(R"([{"id":"a","statut":"En cours","nombreInitial":1},{"id":"b","nombreInitial":2},7,)"
                  R"({"id":"d","statut":"Perdu","nombreInitial":4}])");
  // Used by reference position -1. Like the other records that the cases place in a list, it has
  // an id and a nombreInitial, which the expected rows below rely on.
  const Json nouveau = {{"id", "n"}, {"statut", "Récolté"}, {"nombreInitial", 9}};
  struct Cas {
    const char* nom;
    std::vector<int> ordre;           // positions in `depart`, -1 for `nouveau`, -2 for `b` edited
    std::vector<std::string> gardes;  // rows that keep their rank
  };
  // `gardes` names only rows whose rank must survive. "d" is left out of the doubled case because
  // two rows then share that id and the map of ranks can hold just one of them.
  const std::vector<Cas> cas = {
      {"en tête", {-1, 0, 1, 2, 3}, {"a", "b", "7", "d"}},
      {"modifié", {0, -2, 2, 3}, {"a", "7", "d"}},
      {"supprimé", {0, 2, 3}, {"a", "7", "d"}},
      {"en queue", {0, 1, 2, 3, -1}, {"a", "b", "7", "d"}},
      {"dernier doublé", {0, 1, 2, 3, 3}, {"a", "b", "7"}},
      {"inséré sans rang libre entre deux", {0, -1, 1, 2, 3}, {}},
      {"rien en commun", {-1}, {}},
      {"vidée", {}, {}},
  };
  // Each row's rank, by its id ("7" for the element that is not an object).
  auto rangs = [&] {
    // Keyed by id, so a later row with the same id overwrites the rank of an earlier one.
    std::map<std::string, long long> resultat;
    Lecture lecture(magasin(), "SELECT coalesce(id, '7'), rang FROM index_lots");
    while (lecture.suivante()) resultat[std::string(lecture.texte(0))] = lecture.entier(1);
    return resultat;
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Transaction transaction(magasin());
    // Each case starts by writing `depart` again, and the ranks to compare are taken right after
    // it, so no case depends on the ranks left by the one before.
    ASSERT_TRUE(ecrireCollection(magasin(), horloge_, kCle, depart));
    const auto avant = rangs();
    Json liste = Json::array();
    for (const int position : c.ordre) {
      if (position == -1)
        liste.push_back(nouveau);
      else if (position == -2)
        liste.push_back({{"id", "b"}, {"statut", "Vendu"}, {"nombreInitial", 3}});
      else
        liste.push_back(depart[static_cast<size_t>(position)]);
    }
    ASSERT_TRUE(ecrireCollection(magasin(), horloge_, kCle, liste));
    EXPECT_EQ(*magasin().lire(kCle), versTexteJson(liste));
    std::vector<std::string> attendues;
    for (const Json& element : liste) {
      // `element` is const, so operator[] requires the key to exist: id and nombreInitial are
      // mandatory in these records. statut may be missing, as in "b" of `depart`, and value() then
      // gives "".
      attendues.push_back(element.is_object()
                              ? element["id"].get<std::string>() + " " + element.value("statut", "") + " " +
                                    std::to_string(element["nombreInitial"].get<int>())
                              : "-  0");
    }
    EXPECT_EQ(lignes(), attendues);
    EXPECT_EQ(magasin().nombreElements(kCle, false), static_cast<long long>(liste.size()));
    const auto apres = rangs();
    // at() throws when the row has vanished, so a lost row fails the test as surely as a changed
    // rank.
    for (const std::string& garde : c.gardes) EXPECT_EQ(apres.at(garde), avant.at(garde)) << garde;
    EXPECT_FALSE(magasin().indexPerimes());
  }
}

// One record edited in its row when the list is kept row by row, in the whole list when it is held as one
// text: the same stored text either way, and nothing written on a refusal or for an unknown id.
TEST_F(IndexListes, UnEnregistrementModifieEnPlace) {
  // Two records share the id "b": only the first is to be modified. Its statut is new, and an
  // ordered JSON object appends new keys, hence its place after nombreInitial in `attendu`.
  const std::string depart = R"([{"id":"a","statut":"En cours"},7,{"id":"b","nombreInitial":2},{"id":"b"}])";
  const std::string attendu =
      R"([{"id":"a","statut":"En cours"},7,{"id":"b","nombreInitial":2,"statut":"Perdu"},{"id":"b"}])";
  for (const bool enLignes : {true, false}) {
    SCOPED_TRACE(enLignes ? "en lignes" : "texte entier");
    Transaction transaction(magasin());
    // ecrireCollection stores the list row by row while ecrire keeps one whole text; the next
    // assertion makes sure that each pass really tests its own form.
    ASSERT_TRUE(enLignes ? ecrireCollection(magasin(), horloge_, kCle, Json::parse(depart))
                         : magasin().ecrire(kCle, depart));
    ASSERT_EQ(magasin().estListeEnLignes(kCle), enLignes);
    auto modifier = [&](std::string_view id, std::optional<std::string> refus) {
      return modifierEnregistrement(magasin(), horloge_, kCle, id, [&](Json& lot) {
        // The record is changed before the refusal is returned, so the unchanged text checked
        // below proves that a refused edit is dropped and not merely never made.
        lot["statut"] = "Perdu";
        return refus;
      });
    };
    EXPECT_EQ(modifier("b", "Lot clôturé.").refus, "Lot clôturé.");
    EXPECT_EQ(modifier("zz", std::nullopt).etat, Modification::Etat::Introuvable);
    EXPECT_EQ(*magasin().lire(kCle), depart);
    const Modification faite = modifier("b", std::nullopt);
    ASSERT_EQ(faite.etat, Modification::Etat::Faite);
    EXPECT_EQ(faite.enregistrement, Json::parse(R"({"id":"b","nombreInitial":2,"statut":"Perdu"})"));
    EXPECT_EQ(*magasin().lire(kCle), attendu);
    if (enLignes) {
      // Index 2 is the first "b", after "a" and 7. The derived row is checked only in the
      // row-by-row form.
      EXPECT_EQ(lignes()[2], "b Perdu 2");
    }
  }
}

TEST_F(IndexListes, TexteChangeDehorsReconstruitSansLeReecrire) {
  ASSERT_TRUE(dansUneTransaction(magasin(), [&] {
    return ecrireCollection(magasin(), horloge_, kCle, Json::parse(R"([{"id":"a","statut":"En cours"}])"));
  }));
  // Spaces that the compact form would not keep: the text stays as it was written.
  const std::string texte = R"([ {"id":"x","statut":"Perdu","nombreInitial":3} , {"id":"y"} ])";
  ecrireDehors(texte);
  // Staleness is noticed by the store that was already open, without reopening the file.
  EXPECT_TRUE(magasin().indexPerimes());
  mettreAJour();
  EXPECT_FALSE(magasin().indexPerimes());
  EXPECT_EQ(lignes(), (std::vector<std::string>{"x Perdu 3", "y  0"}));
  EXPECT_EQ(*magasin().lire(kCle), texte);
  // The ranks are asked for in the order 1, 0 and the elements must come back in that order, not
  // in list order.
  EXPECT_EQ(lireElementsAuxRangs(magasin(), kCle, {1, 0}),
            Json::parse(R"([{"id":"y"},{"id":"x","statut":"Perdu","nombreInitial":3}])"));
  EXPECT_EQ(magasin().elementParId(kCle, "y")->texte, R"({"id":"y"})");

  // Unreadable only after readable elements: none of them stays derived.
  for (const char* illisible : {"pas du JSON", R"({"pas":"une liste"})", R"([{"id":"x"},{"id":])"}) {
    ecrireDehors(illisible);
    // The update itself has to succeed on an unreadable text: it empties the derived rows and
    // leaves the fact to be read through illisibleSelonIndex.
    mettreAJour();
    EXPECT_TRUE(lignes().empty()) << illisible;
    EXPECT_EQ(magasin().illisibleSelonIndex(kCle), true) << illisible;
  }
}

TEST_F(IndexListes, LigneIllisibleVue) {
  ASSERT_TRUE(dansUneTransaction(magasin(), [&] {
    return ecrireCollection(magasin(), horloge_, kCle, Json::parse(R"([{"id":"a"},{"id":"b"}])"));
  }));
  EXPECT_EQ(magasin().illisibleSelonIndex(kCle), false);
  // Breaks the text of the second element only, directly in its row; ranks of this freshly written
  // list start at 0.
  ASSERT_EQ(sqlite3_exec(magasin().connexion(), "UPDATE elements SET texte = '{\"id\":' WHERE rang = 1",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  mettreAJour();
  // Unlike a broken whole text, which leaves no derived row, a broken row keeps its place with a
  // NULL id and the mark, and its neighbour stays readable.
  EXPECT_EQ(lignes(), (std::vector<std::string>{"a  0", "-  0 illisible"}));
  EXPECT_EQ(magasin().illisibleSelonIndex(kCle), true);
  EXPECT_TRUE(listeIllisible(magasin(), kCle));
}

TEST_F(IndexListes, DefinitionChangeeTableReconstruite) {
  ASSERT_TRUE(dansUneTransaction(magasin(), [&] {
    return ecrireCollection(magasin(), horloge_, kCle, Json::parse(R"([{"id":"a","statut":"En cours"}])"));
  }));
  // Closes the first store before the file is opened under the other definition.
  magasin_.reset();
  // Same table name, but one column under a new SQL name, so the row part of the signature differs
  // and a full rebuild is needed.
  constexpr std::array<ColonneDerivee, 1> kAutres = {{{"code", Sorte::Texte, "id"}}};
  const IndexListe autre{"lots", "index_lots", kAutres, {}};
  const std::array<const IndexListe*, 1> index = {&autre};
  Magasin rouvert(fichier(), Magasin::Mode::LectureEcriture, index);
  EXPECT_TRUE(rouvert.indexPerimes());
  Transaction transaction(rouvert);
  // Opening alone leaves the table stale in this case; the new column can be queried only after
  // this call.
  ASSERT_TRUE(rouvert.mettreIndexAJour());
  ASSERT_TRUE(transaction.valider());
  Lecture lecture(rouvert, "SELECT code FROM index_lots");
  ASSERT_TRUE(lecture.suivante());
  EXPECT_EQ(lecture.texte(0), "a");
}

}  // namespace
}  // namespace nivoka

namespace nivoka {
namespace {

// New SQL indexes over the same columns: the rows stay, only the indexes are made again.
TEST_F(IndexListes, IndexSeulsChangesSansReconstruire) {
  ASSERT_TRUE(dansUneTransaction(magasin(), [&] {
    return ecrireCollection(magasin(), horloge_, kCle,
                            Json::parse(R"([{"id":"a","statut":"En cours","nombreInitial":5}])"));
  }));
  magasin_.reset();
  constexpr std::array<std::string_view, 2> kAutresRequetes = {"nombre", "statut, nombre"};
  const IndexListe autre{"lots", "index_lots", kColonnes, kAutresRequetes};
  const std::array<const IndexListe*, 1> index = {&autre};
  Magasin rouvert(fichier(), Magasin::Mode::LectureEcriture, index);
  // No call to mettreIndexAJour comes before this: opening the store was enough to replace the
  // indexes.
  EXPECT_FALSE(rouvert.indexPerimes());
  std::vector<std::string> crees;
  // In LIKE each '_' stands for exactly one character, so the pattern takes "index_lots_1" but not
  // the shorter name of the table itself.
  Lecture lecture(
      rouvert, "SELECT name || ' ' || sql FROM sqlite_master WHERE name LIKE 'index_lots__' ORDER BY name");
  while (lecture.suivante()) crees.emplace_back(lecture.texte(0));
  EXPECT_EQ(crees, (std::vector<std::string>{
                       "index_lots_1 CREATE INDEX index_lots_1 ON index_lots (nombre)",
                       "index_lots_2 CREATE INDEX index_lots_2 ON index_lots (statut, nombre)"}));
  Lecture ligne(rouvert, "SELECT statut, nombre FROM index_lots");
  ASSERT_TRUE(ligne.suivante());
  EXPECT_EQ(ligne.texte(0), "En cours");
  EXPECT_EQ(ligne.nombre(1), 5);
  // What the indexes are built for is noted: the next opening finds nothing to do.
  EXPECT_EQ(indexSeulsChanges(autre, signatureIndex(autre)),
            std::vector<std::string>({"nombre", "statut, nombre"}));
  // The lists returned are those of the stored signature, not those of the definition passed in,
  // which has only "statut".
  EXPECT_EQ(indexSeulsChanges(kIndexEssai, signatureIndex(autre)),
            std::vector<std::string>({"nombre", "statut, nombre"}));
  // The same columns and indexes with version 2: the row part begins "index_lots#3.2" instead of
  // "index_lots#3.1", so the prefix test fails.
  const IndexListe autreVersion{"lots", "index_lots", kColonnes, kRequetes, 2};
  EXPECT_EQ(indexSeulsChanges(autreVersion, signatureIndex(kIndexEssai)), std::nullopt);
}

// A rebuild says how far it has gone, each row counting once derived and once indexed, and stops when told.
TEST_F(IndexListes, ReconstructionAvanceEtSArreteSurDemande) {
  Json lots = Json::array();
  for (int i = 0; i < 10'000; ++i) lots.push_back({{"id", "l" + std::to_string(i)}, {"statut", "En cours"}});
  ASSERT_TRUE(
      dansUneTransaction(magasin(), [&] { return ecrireCollection(magasin(), horloge_, kCle, lots); }));
  // Rows touched by another program: the table is stale.
  ASSERT_EQ(
      sqlite3_exec(magasin().connexion(), "UPDATE elements SET texte = texte", nullptr, nullptr, nullptr),
      SQLITE_OK);
  // The texts were set to their own values, yet the table counts as stale: what matters is that
  // the rows were written, not that their content differs.
  ASSERT_TRUE(magasin().indexPerimes());
  {
    Transaction transaction(magasin());
    int rapports = 0;
    // The callback answers true to the first report and false to the second, which stops the work;
    // the update then returns false and the transaction is left without valider.
    EXPECT_FALSE(magasin().mettreIndexAJour([&](long long, long long) { return ++rapports < 2; }));
  }
  EXPECT_TRUE(magasin().indexPerimes());
  std::vector<std::pair<long long, long long>> avancees;
  Transaction transaction(magasin());
  ASSERT_TRUE(magasin().mettreIndexAJour([&](long long faites, long long total) {
    avancees.emplace_back(faites, total);
    return true;
  }));
  ASSERT_TRUE(transaction.valider());
  // 10,000 rows counted twice make the total of 20,000. Reports come every 4,096 rows derived; the
  // last one covers the remaining 1,808 rows and the 10,000 indexed.
  EXPECT_EQ(avancees, (std::vector<std::pair<long long, long long>>{
                          {0, 20'000}, {4'096, 20'000}, {8'192, 20'000}, {20'000, 20'000}}));
  EXPECT_FALSE(magasin().indexPerimes());
  EXPECT_EQ(lignes().size(), 10'000u);
}

}  // namespace
}  // namespace nivoka
