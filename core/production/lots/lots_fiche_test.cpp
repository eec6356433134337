/*
 * Checks the batch sheet through the command table, as a caller would reach it, and compares the
 * exact French text. The fixture stores two ponds and sows the follow-up of batch L1; each test
 * then writes its own batches before asking for the sheet. One test covers a full sheet, the other
 * the variants of the status sentence and the refusal of an unknown id.
 */
#include "production/lots/lots_fiche.h"

#include "production/essai_production.h"

namespace nivoka {
namespace {

using namespace essais;

class FicheLot : public EssaiProduction {
 protected:
  void SetUp() override {
    EssaiProduction::SetUp();
    // Only ponds A and B exist, which leaves X, used by the transfers below, without a name to
    // show.
    ecrire(kCleBassins,
           Json::array({bassinEssai("A", "BAS-0001", "Étang A"), bassinEssai("B", "BAS-0002", "Étang B")}));
    semerSuiviDeL1();
  }
};

TEST_F(FicheLot, ChiffresBassinsSuccessifsEtMortalites) {
  // The batch goes from A to B, then X, then back to B. Its current pond is B, so a first row
  // naming Étang A proves that the stocking pond is taken from the first transfer.
  ecrire(kCleLots, Json::array({lotEssai("L1", "LOT-0001", "B",
                                         {{"souche", "Souche GIFT"},
                                          {"fournisseur", "Écloserie de Say"},
                                          {"transferts",
                                           {{{"id", "T1"},
                                             {"date", "2024-02-01"},
                                             {"deBassinId", "A"},
                                             {"versBassinId", "B"},
                                             {"motif", "Tri"}},
                                            {{"id", "T2"},
                                             {"date", "2024-02-15"},
                                             {"deBassinId", "B"},
                                             {"versBassinId", "X"},
                                             {"motif", ""}},
                                            {{"id", "T3"},
                                             {"date", "2024-02-20"},
                                             {"deBassinId", "X"},
                                             {"versBassinId", "B"},
                                             {"motif", ""}}}}})}));
  const Json fiche = reussir("lots.fiche", {{"id", "L1"}})["fiche"];
  EXPECT_EQ(fiche["titre"], "LOT-0001 · Lot LOT-0001");
  EXPECT_EQ(fiche["ligne"],
            "Tilapia du Nil · Souche GIFT · Grossissement · Achat (Écloserie de Say) · 60 jour(s) en bassin");
  // The head counts fit together: 650 left, 200 harvested, 100 sold and the 50 dead checked below
  // make 1000 fish.
  const Json cartes = {
      {"effectif", {{"valeur", "650"}, {"detail", "200 récolté(s) · 100 vendu(s) vivant(s)"}}},
      {"poids", {{"valeur", "120 g"}, {"detail", "au 09/03/2024"}}},
      {"croissance", {{"valeur", "2,07 g/j"}, {"detail", "1,95 g/j depuis l’empoissonnement"}}},
      {"indice", {{"valeur", "1,08"}, {"detail", "kg d’aliment par kg produit"}}}};
  EXPECT_EQ(fiche["cartes"], cartes);
  // From 120 g to 350 g there are 230 g to gain; at about 2.07 g a day that takes 111.1 days,
  // shown as 112.
  EXPECT_EQ(fiche["phrase"], "Poids visé (350 g) estimé dans environ 112 jour(s), au rythme actuel.");
  EXPECT_EQ(fiche["mouvements"],
            Json::parse(R"([{"date":"10/01/2024","mouvement":"Empoissonnement · Étang A","motif":"—"},)"
                        R"({"date":"01/02/2024","mouvement":"Étang A → Étang B","motif":"Tri"},)"
                        R"({"date":"15/02/2024","mouvement":"Étang B → —","motif":"—"},)"
                        R"({"date":"20/02/2024","mouvement":"— → Étang B","motif":"—"}])"));
  EXPECT_EQ(fiche["morts"], "50");
  EXPECT_EQ(fiche["mortalites"], Json::parse(R"([{"date":"01/02/2024","morts":"50","cause":"Mortalité"}])"));
}

TEST_F(FicheLot, Phrases) {
  struct Cas {
    const char* nom;
    Json changements;
    const char* phrase;
  };
  // Each case changes one thing in the base batch. A target of 100 g lies below the 120 g reached;
  // the id L5 has no weighings to give a growth rate; a closed status replaces any forecast with
  // the closing date.
  const Cas cas[] = {
      {"poids visé atteint", {{"poidsCible", 100}}, "✅ Poids visé atteint : le lot peut être récolté."},
      {"sans croissance", {{"id", "L5"}}, "Ajoutez des échantillonnages pour estimer la date de récolte."},
      {"lot clos", {{"statut", "Perdu"}, {"dateFin", "2024-03-02"}}, "Lot perdu le 02/03/2024."},
  };
  for (const Cas& c : cas) {
    Json lot = lotEssai("L1", "LOT-0001", "A", c.changements);
    // Replaces the whole collection, so no batch is left over from the previous case.
    ecrire(kCleLots, Json::array({lot}));
    EXPECT_EQ(reussir("lots.fiche", {{"id", lot["id"]}})["fiche"]["phrase"], c.phrase) << c.nom;
  }
  EXPECT_EQ(erreur(appeler("lots.fiche", {{"id", "inconnu"}})), "Lot introuvable.");
}

}  // namespace
}  // namespace nivoka
