/*
 * Checks that a list's derived table stays in step with its stored text. The fixture opens a store
 * that knows one small index definition, writes to it directly or through a second store that does
 * not know the definition, then compares the derived rows with what the text holds. Writes need an
 * open transaction, and a change from outside shows in the derived rows once mettreAJour has run.
 */
#include "stockage/index_listes.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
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
// One column read as a text and one read leniently as a number, under a column name that differs
// from the field's, so that a mix-up of the two would show.
constexpr std::array<ColonneDerivee, 2> kColonnes = {
    {{"statut", Sorte::Texte, "statut"}, {"nombre", Sorte::Nombre, "nombreInitial"}}};
constexpr std::array<std::string_view, 1> kRequetes = {"statut"};
const IndexListe kIndexEssai{"lots", "index_lots", kColonnes, kRequetes};
const std::array<const IndexListe*, 1> kIndex = {&kIndexEssai};

class IndexListes : public ::testing::Test {
 protected:
  std::filesystem::path fichier() const { return dossier_.chemin() / "donnees.sqlite"; }
  // Opened at the first call and kept for the rest of the test; DefinitionChangeeTableReconstruite
  // resets the pointer to close the file before opening it with another definition.
  Magasin& magasin() {
    if (!magasin_) magasin_ = std::make_unique<Magasin>(fichier(), Magasin::Mode::LectureEcriture, kIndex);
    return *magasin_;
  }

  // statut and nombre of each derived row, in list order.
  std::vector<std::string> lignes() {
    std::vector<std::string> resultat;
    Lecture lecture(magasin(),
                    "SELECT coalesce(id, '-'), statut, nombre, lisible FROM index_lots ORDER BY rang");
    while (lecture.suivante()) {
      // A NULL column reads as "" or 0, so a row with neither id nor values gives "-  0", with two
      // spaces around the empty statut.
      resultat.push_back(std::string(lecture.texte(0)) + " " + std::string(lecture.texte(1)) + " " +
                         std::to_string(static_cast<int>(lecture.nombre(2))) +
                         (lecture.entier(3) ? "" : " illisible"));
    }
    return resultat;
  }

  // A write by a program that does not know the derived tables (an older version, another tool).
  void ecrireDehors(std::string_view texte) {
    // Opened without any index definition: the write derives nothing, and the triggers in the
    // database leave the mark that the first store finds.
    Magasin autre(fichier());
    ASSERT_TRUE(dansUneTransaction(autre, [&] { return autre.ecrire(kCle, texte); }));
  }

  // The rebuild has no savepoint of its own, so the transaction here is what would undo a rebuild
  // that stopped halfway.
  void mettreAJour() {
    Transaction transaction(magasin());
    ASSERT_TRUE(magasin().mettreIndexAJour());
    ASSERT_TRUE(transaction.valider());
  }

  DossierTemporaire dossier_;
  HorlogeFixe horloge_{Instant{std::chrono::milliseconds{1741079702123}}};
  // Declared after the folder and therefore destroyed before it: the database is closed by the
  // time the folder's object goes.
  std::unique_ptr<Magasin> magasin_;
};

TEST_F(IndexListes, EnPasAvecChaqueEcriture) {
  // Three shapes in one list: a record with an id and a number written as text, a record without
  // id, and an element that is not an object.
  const Json liste = Json::parse(
      R"([{"id":"a","statut":"En cours","nombreInitial":"1200"},{"sans":"id","statut":"Perdu"},7])");
  Transaction transaction(magasin());
  ASSERT_TRUE(ecrireCollection(magasin(), horloge_, kCle, liste));
  EXPECT_EQ(lignes(), (std::vector<std::string>{"a En cours 1200", "- Perdu 0", "-  0"}));
  EXPECT_EQ(magasin().nombreElements(kCle, false), 3);
  // Only "a" has a text id; the other two elements count in the total alone.
  EXPECT_EQ(magasin().nombreElements(kCle, true), 1);

  ASSERT_TRUE(
      ajouterEnTete(magasin(), horloge_, kCle, {{"id", "b"}, {"statut", "Récolté"}, {"nombreInitial", 5}}));
  auto trouve = magasin().elementParId(kCle, "a");
  ASSERT_TRUE(trouve);
  // The replacement takes over the same rang, so "a" keeps its place behind "b". Its new record
  // has no nombreInitial, hence the 0 expected below.
  ASSERT_TRUE(magasin().remplacerElement(kCle, trouve->rang,
                                         magasin().elementDe(kCle, {{"id", "a"}, {"statut", "Perdu"}})));
  EXPECT_EQ(lignes(), (std::vector<std::string>{"b Récolté 5", "a Perdu 0", "- Perdu 0", "-  0"}));
  ASSERT_TRUE(magasin().supprimerElement(kCle, trouve->rang));
  EXPECT_EQ(*magasin().lire(kCle),
            R"([{"id":"b","statut":"Récolté","nombreInitial":5},{"sans":"id","statut":"Perdu"},7])");
  EXPECT_EQ(magasin().nombreElements(kCle, true), 1);
  // Each write cleared the mark its own triggers had set, so nothing is left to rebuild although
  // mettreIndexAJour was not called.
  EXPECT_FALSE(magasin().indexPerimes());
}

TEST_F(IndexListes, TexteChangeDehorsReconstruitSansLeReecrire) {
  ASSERT_TRUE(dansUneTransaction(magasin(), [&] {
    return ecrireCollection(magasin(), horloge_, kCle, Json::parse(R"([{"id":"a","statut":"En cours"}])"));
  }));
  // Spaces that the compact form would not keep: the text stays as it was written.
  const std::string texte = R"([ {"id":"x","statut":"Perdu","nombreInitial":3} , {"id":"y"} ])";
  // The key now holds one whole text in `cles`, and its rows in `elements` are gone.
  ecrireDehors(texte);
  EXPECT_TRUE(magasin().indexPerimes());
  mettreAJour();
  EXPECT_FALSE(magasin().indexPerimes());
  EXPECT_EQ(lignes(), (std::vector<std::string>{"x Perdu 3", "y  0"}));
  EXPECT_EQ(*magasin().lire(kCle), texte);
  // The ranks of a whole text count from 0, and the answer follows the order asked for: 1 gives
  // "y", then 0 gives "x".
  EXPECT_EQ(lireElementsAuxRangs(magasin(), kCle, {1, 0}),
            Json::parse(R"([{"id":"y"},{"id":"x","statut":"Perdu","nombreInitial":3}])"));
  EXPECT_EQ(magasin().elementParId(kCle, "y")->texte, R"({"id":"y"})");

  // Unreadable only after readable elements: none of them stays derived.
  for (const char* illisible : {"pas du JSON", R"({"pas":"une liste"})", R"([{"id":"x"},{"id":])"}) {
    ecrireDehors(illisible);
    mettreAJour();
    // The third text has one readable element before the broken one: its row is derived first,
    // then taken back.
    EXPECT_TRUE(lignes().empty()) << illisible;
    // Compared with an optional, so a nullopt (no index for the key) would fail as well as false.
    EXPECT_EQ(magasin().illisibleSelonIndex(kCle), true) << illisible;
  }
}

TEST_F(IndexListes, LigneIllisibleVue) {
  ASSERT_TRUE(dansUneTransaction(magasin(), [&] {
    return ecrireCollection(magasin(), horloge_, kCle, Json::parse(R"([{"id":"a"},{"id":"b"}])"));
  }));
  EXPECT_EQ(magasin().illisibleSelonIndex(kCle), false);
  // Damages the second row behind the store's back; the update triggers still mark the key as
  // changed and the list as unreadable.
  ASSERT_EQ(sqlite3_exec(magasin().connexion(), "UPDATE elements SET texte = '{\"id\":' WHERE rang = 1",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  mettreAJour();
  // The damaged row keeps its place but loses its id and values; its neighbour is derived as
  // usual.
  EXPECT_EQ(lignes(), (std::vector<std::string>{"a  0", "-  0 illisible"}));
  EXPECT_EQ(magasin().illisibleSelonIndex(kCle), true);
  EXPECT_TRUE(listeIllisible(magasin(), kCle));
}

TEST_F(IndexListes, DefinitionChangeeTableReconstruite) {
  ASSERT_TRUE(dansUneTransaction(magasin(), [&] {
    return ecrireCollection(magasin(), horloge_, kCle, Json::parse(R"([{"id":"a","statut":"En cours"}])"));
  }));
  magasin_.reset();
  // Same collection and table with another column: only the signature tells the two definitions
  // apart.
  constexpr std::array<ColonneDerivee, 1> kAutres = {{{"code", Sorte::Texte, "id"}}};
  const IndexListe autre{"lots", "index_lots", kAutres, {}};
  const std::array<const IndexListe*, 1> index = {&autre};
  Magasin rouvert(fichier(), Magasin::Mode::LectureEcriture, index);
  // Opening has created the new table empty and marked the key; the rows come with
  // mettreIndexAJour.
  EXPECT_TRUE(rouvert.indexPerimes());
  Transaction transaction(rouvert);
  ASSERT_TRUE(rouvert.mettreIndexAJour());
  ASSERT_TRUE(transaction.valider());
  Lecture lecture(rouvert, "SELECT code FROM index_lots");
  ASSERT_TRUE(lecture.suivante());
  EXPECT_EQ(lecture.texte(0), "a");
}

}  // namespace
}  // namespace nivoka
