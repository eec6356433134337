/*
 * Checks when calculMemorise reuses a kept value and when it computes again, against a store in a
 * temporary folder. calculsApres asks for the same value before and after an action and returns
 * the number of computations: 1 means the value was kept, 2 that it was dropped.
 */
#include "stockage/calculs_en_cache.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "stockage/collections.h"
#include "stockage/horloge.h"
#include "tests/outils/dossier_temporaire.h"
#include "tests/outils/transaction_essai.h"

namespace nivoka {
namespace {

using essais::dansUneTransaction;

constexpr std::string_view kLue = "lue";
constexpr std::string_view kAutre = "autre";
// kAutre stays out of this list, so a committed write to it alone must not cost a computation.
constexpr std::array<std::string_view, 1> kCles = {kLue};

class CalculsEnCache : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dansUneTransaction(magasin_, [&] {
      return ecrireCollection(magasin_, horloge_, kLue, Json::array({{{"id", "a"}}, {{"id", "b"}}})) &&
             magasin_.ecrire(kAutre, "[]");
    }));
  }
  // How many times the value was computed after `faire`.
  int calculsApres(std::string_view nom, const std::function<void()>& faire) {
    int calculs = 0;
    auto demander = [&] {
      Transaction transaction(magasin_);
      calculMemorise<int>(magasin_, nom, kCles, [&] { return ++calculs; });
      // ASSERT_TRUE needs a function returning void, hence its place in this lambda and not
      // directly in calculsApres, which returns int.
      ASSERT_TRUE(transaction.valider());
    };
    demander();
    faire();
    demander();
    return calculs;
  }

  // Declared before the store, which opens its file in this folder and is destroyed first.
  essais::DossierTemporaire dossier_;
  HorlogeFixe horloge_{Instant{std::chrono::milliseconds{1741079702123}}};
  Magasin magasin_{dossier_.chemin() / "donnees.sqlite"};
};

TEST_F(CalculsEnCache, GardeTantQueSesClesNeChangentPas) {
  struct Cas {
    const char* nom;
    std::function<bool(Magasin&)> ecriture;
    bool validee;
    int calculs;
  };
  const Json nouveau = {{"id", "c"}};
  const Cas cas[] = {
      {"rien d'écrit", nullptr, true, 1},
      {"une autre clé écrite", [](Magasin& m) { return m.ecrire(kAutre, "[1]"); }, true, 1},
      {"texte entier", [](Magasin& m) { return m.ecrire(kLue, "[]"); }, true, 2},
      {"enregistrement en tête", [&](Magasin& m) { return ajouterEnTete(m, horloge_, kLue, nouveau); }, true,
       2},
      {"liste réécrite",
       [&](Magasin& m) { return ecrireCollection(m, horloge_, kLue, Json::array({nouveau})); }, true, 2},
      {"clé effacée", [](Magasin& m) { return m.effacer(kLue); }, true, 2},
      // The computation kept during the command that is undone saw what never landed.
      {"autre clé, commande annulée", [](Magasin& m) { return m.ecrire(kAutre, "[2]"); }, false, 2},
  };
  // The cases share one store, so each needs its own name for its first request to find nothing
  // kept.
  for (const Cas& c : cas) {
    const int calculs = calculsApres(c.nom, [&] {
      if (!c.ecriture) return;
      Transaction transaction(magasin_);
      ASSERT_TRUE(c.ecriture(magasin_)) << c.nom;
      // Without valider the transaction ends with this lambda and its write is undone.
      if (c.validee) {
        ASSERT_TRUE(transaction.valider());
      }
    });
    EXPECT_EQ(calculs, c.calculs) << c.nom;
  }
}

TEST_F(CalculsEnCache, RecalculeApresLEcritureDUnAutreProcessus) {
  EXPECT_EQ(
      calculsApres("essai",
                   [&] {
                     // A second store on the same file plays the other process. It writes kAutre,
                     // which is not in kCles, yet a second computation is expected.
                     Magasin autre(dossier_.chemin() / "donnees.sqlite");
                     ASSERT_TRUE(dansUneTransaction(autre, [&] { return autre.ecrire(kAutre, "[3]"); }));
                   }),
      2);
}

}  // namespace
}  // namespace nivoka
