/*
 * Checks the pond rules on batches and ponds built in memory: state on a given day, emptying
 * dates, main species, volume, capacity and linked records. The state cases form one table used
 * twice, first on the function that takes the lists, then through the `bassins.lister` command,
 * which works from the derived tables. Both paths must give the same states, so a case added to
 * the table covers both.
 */
#include "production/bassins/bassins.h"

#include <gtest/gtest.h>

#include "production/essai_production.h"

namespace nivoka {
namespace {

using namespace essais;

// The id is made from the date, so two transfers of the same day would share it.
Json transfert(const char* date, const char* de, const char* vers) {
  return {{"id", std::string("T-") + date},
          {"date", date},
          {"deBassinId", de},
          {"versBassinId", vers},
          {"motif", ""}};
}

Json clos(const char* id, const char* code, const char* bassinId, const char* dateFin,
          Json autres = Json::object()) {
  // A closed batch has an ended status and an end date. `autres` is applied last, so a case can
  // turn "Récolté" into "Perdu" or change the species.
  Json champs = {{"statut", "Récolté"}, {"dateFin", dateFin}};
  champs.update(autres);
  return lotEssai(id, code, bassinId, champs);
}

// One pond, all the batches and a day, followed by the expected state. `nom` only serves to
// identify the case when a check fails.
struct CasEtat {
  const char* nom;
  Json bassin;
  Json lots;
  const char* date;
  const char* libelle;
  bool disponible;
  const char* detail;
};

std::vector<CasEtat> casDeReference() {
  using Cas = CasEtat;
  const Json A = bassinEssai("A", "BAS-0001", "Étang A");
  // The batch is now in B; the transfer of 5 March is the only trace of its stay in A. The same
  // batch must therefore put A in drying and B in production.
  const Json transfereVersB =
      lotEssai("L1", "LOT-0001", "B", {{"transferts", {transfert("2024-03-05", "A", "B")}}});
  // The drying time is counted from the latest emptying: emptied on 1 March with 15 days to wait,
  // A is ready on the 16th and is already available that day. A batch leaving by transfer empties
  // the pond like a harvest, so a departure on 8 March outweighs a harvest in December and gives
  // the 23rd. An inactive pond is out of service even with a running batch. An unreadable or empty
  // end date gives no emptying date, and a null drying time counts as 0 days.
  const Cas cas[] = {
      {"jamais empoissonné", A, Json::array(), "2024-03-10", "Disponible", true, "Jamais empoissonné"},
      {"assec : prêt le 16/03/2024",
       A,
       {clos("L1", "LOT-0001", "A", "2024-03-01")},
       "2024-03-10",
       "En assec",
       false,
       "prêt le 16/03/2024"},
      {"assec écoulé le 16/03/2024",
       A,
       {clos("L1", "LOT-0001", "A", "2024-03-01")},
       "2024-03-16",
       "Disponible",
       true,
       "vidé depuis 15 j"},
      {"assec 0 : disponible le jour même",
       bassinEssai("A", "BAS-0001", "Étang A", {{"assecMinJours", 0}}),
       {clos("L1", "LOT-0001", "A", "2024-03-01", {{"statut", "Perdu"}})},
       "2024-03-01",
       "Disponible",
       true,
       "vidé depuis 0 j"},
      {"transfert A → B : A en assec dès le jour du transfert",
       A,
       {transfereVersB},
       "2024-03-05",
       "En assec",
       false,
       "prêt le 20/03/2024"},
      {"transfert A → B : B en production",
       bassinEssai("B", "BAS-0002", "Étang B"),
       {transfereVersB},
       "2024-03-05",
       "En production",
       false,
       "LOT-0001"},
      {"deux lots en cours : codes dans l’ordre de la collection",
       A,
       {lotEssai("L2", "LOT-0002", "A"), clos("L9", "LOT-0009", "A", "2024-03-01"),
        lotEssai("L1", "LOT-0001", "A")},
       "2024-03-10",
       "En production",
       false,
       "LOT-0002, LOT-0001"},
      {"inactif jamais empoissonné", bassinEssai("A", "BAS-0001", "Étang A", {{"statut", "Inactif"}}),
       Json::array(), "2024-03-10", "Hors service", false, "Bassin inactif"},
      {"inactif avec un lot",
       bassinEssai("A", "BAS-0001", "Étang A", {{"statut", "Inactif"}}),
       {lotEssai("L1", "LOT-0001", "A")},
       "2024-03-10",
       "Hors service",
       false,
       "Bassin inactif"},
      {"la vidange la plus récente compte",
       A,
       {clos("L1", "LOT-0001", "A", "2023-12-01"),
        lotEssai("L2", "LOT-0002", "B", {{"transferts", {transfert("2024-03-08", "A", "B")}}})},
       "2024-03-10",
       "En assec",
       false,
       "prêt le 23/03/2024"},
      {"une date de fin illisible n’immobilise pas le bassin",
       A,
       {clos("L1", "LOT-0001", "A", "bientôt"), clos("L2", "LOT-0002", "A", "")},
       "2024-03-10",
       "Disponible",
       true,
       "Jamais empoissonné"},
      {"assec manquant : 0 jour",
       bassinEssai("A", "BAS-0001", "Étang A", {{"assecMinJours", nullptr}}),
       {clos("L1", "LOT-0001", "A", "2024-03-09")},
       "2024-03-10",
       "Disponible",
       true,
       "vidé depuis 1 j"},
  };
  return {std::begin(cas), std::end(cas)};
}

TEST(EtatBassin, CasDeReference) {
  for (const CasEtat& c : casDeReference()) {
    // The day is passed as an argument here, so the result does not depend on a clock.
    const EtatBassin etat = etatBassin(c.bassin, c.lots, c.date);
    EXPECT_EQ(etat.libelle, c.libelle) << c.nom;
    EXPECT_EQ(etat.disponible, c.disponible) << c.nom;
    EXPECT_EQ(etat.detail, c.detail) << c.nom;
  }
}

// The screens read the running batches and each pond's latest emptying from the derived tables in SQL:
// the same states as computed from the stored lists.
class EtatBassinStocke : public EssaiNoyau {};

TEST_F(EtatBassinStocke, LesTablesDeriveesDonnentLesMemesEtats) {
  for (const CasEtat& c : casDeReference()) {
    // Each case overwrites both lists, so nothing is left over from the previous one.
    ecrire("nivoka-pisci-bassins-v1", Json::array({c.bassin}));
    ecrire("nivoka-pisci-lots-v1", c.lots);
    // The command takes its day from the clock, which is therefore set to the day of the case.
    aujourdhui(c.date);
    const Json lignes = reussir("bassins.lister")["bassins"];
    // An ASSERT, because the lines below read the first row and would make no sense without it.
    ASSERT_EQ(lignes.size(), 1u) << c.nom;
    // The whole state is compared with the one computed from the lists. The label is then compared
    // with the table's own text, which would catch both paths being wrong in the same way.
    EXPECT_EQ(lignes[0]["etat"], versJson(etatBassin(c.bassin, c.lots, c.date))) << c.nom;
    EXPECT_EQ(lignes[0]["etat"]["libelle"], c.libelle) << c.nom;
  }
}

TEST(EtatBassin, DatesDeVidange) {
  // L1 leaves A by its harvest and L3 by its first transfer, while L2 still runs there and gives
  // no date. L3 then goes from B to C, which gives B its single date.
  const Json lots = {
      clos("L1", "LOT-0001", "A", "2024-01-05"), lotEssai("L2", "LOT-0002", "A"),
      lotEssai("L3", "LOT-0003", "C",
               {{"transferts", {transfert("2024-02-01", "A", "B"), transfert("2024-02-20", "B", "C")}}})};
  EXPECT_EQ(datesVidange("A", lots), (std::vector<std::string>{"2024-01-05", "2024-02-01"}));
  EXPECT_EQ(datesVidange("B", lots), (std::vector<std::string>{"2024-02-20"}));
  EXPECT_TRUE(datesVidange("C", lots).empty());  // still running there
}

TEST(EspeceDuBassin, LeLotLePlusNombreuxDonneSonEspece) {
  struct Cas {
    const char* nom;
    Json lots;
    std::string_view espece;
  };
  // The initial numbers decide here: 800 carp win over 500 Clarias. The harvested batch of 9000 is
  // passed over because it no longer runs, a tie goes to the first batch in the list, and a
  // species that is not recognised gives "Autre", as does a pond without batches.
  const Cas cas[] = {
      {"aucun lot", Json::array(), "Autre"},
      {"le plus nombreux",
       {lotEssai("L1", "LOT-0001", "A", {{"espece", "Clarias"}, {"nombreInitial", 500}}),
        lotEssai("L2", "LOT-0002", "A", {{"espece", "Carpe"}, {"nombreInitial", 800}})},
       "Carpe"},
      {"égalité : le premier",
       {lotEssai("L1", "LOT-0001", "A", {{"espece", "Clarias"}}),
        lotEssai("L2", "LOT-0002", "A", {{"espece", "Carpe"}})},
       "Clarias"},
      {"un lot clos ne compte pas",
       {clos("L1", "LOT-0001", "A", "2024-01-01", {{"espece", "Carpe"}, {"nombreInitial", 9000}}),
        lotEssai("L2", "LOT-0002", "A", {{"espece", "Clarias"}})},
       "Clarias"},
      {"espèce inconnue", {lotEssai("L1", "LOT-0001", "A", {{"espece", "Silure"}})}, "Autre"},
  };
  for (const Cas& c : cas) EXPECT_EQ(especeDuBassin("A", c.lots), c.espece) << c.nom;
}

TEST(VolumeBassin, FacteursManquantsOuNegatifsComptentZero) {
  struct Cas {
    Json bassin;
    double volume;
    double capacite;
  };
  // Volume is surface × depth and capacity is volume × maximum density: 100 × 1.5 = 150 m³, then
  // 150 × 2 = 300 kg. Numbers stored as text are read, so "40" × 2 gives 80, but the density "x"
  // brings the capacity to 0. A surface of -100 gives 0 and not a negative volume.
  const Cas cas[] = {
      {{{"surface", 100}, {"profondeur", 1.5}, {"densiteMax", 2}}, 150, 300},
      {{{"surface", "40"}, {"profondeur", 2}, {"densiteMax", "x"}}, 80, 0},
      {{{"surface", 100}}, 0, 0},
      {{{"surface", -100}, {"profondeur", 1}, {"densiteMax", 2}}, 0, 0},
      {{{"surface", "cent"}, {"profondeur", 1}, {"densiteMax", 2}}, 0, 0},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(volumeBassin(&c.bassin), c.volume) << c.bassin.dump();
    EXPECT_EQ(capaciteBassin(c.bassin), c.capacite) << c.bassin.dump();
  }
  // A null pointer stands for no pond and must give 0 as well.
  EXPECT_EQ(volumeBassin(nullptr), 0);
}

TEST(LiensBassin, LotsPassesParLeBassinEtReleves) {
  // L1 went from A to C and L2 from C to B, while L3 has stayed in A.
  const Json lots = {lotEssai("L1", "LOT-0001", "C", {{"transferts", {transfert("2023-05-01", "A", "C")}}}),
                     lotEssai("L2", "LOT-0002", "B", {{"transferts", {transfert("2023-06-01", "C", "B")}}}),
                     lotEssai("L3", "LOT-0003", "A")};
  const Json releves = {{{"id", "E1"}, {"bassinId", "A"}}, {{"id", "E2"}, {"bassinId", "B"}}};
  // A is linked to L1, which left it, and to L3, which is there now. Only the reading E1 names A.
  const LiensBassin a = liensBassin("A", lots, releves);
  EXPECT_EQ(a.lots, 2);
  EXPECT_EQ(a.releves, 1);
  // C counts one batch present, L1, and one that left, L2: both ends of a transfer matter.
  const LiensBassin c = liensBassin("C", lots, Json::array());
  EXPECT_EQ(c.lots, 2);
  EXPECT_EQ(liensBassin("Z", lots, releves).lots, 0);
}

}  // namespace
}  // namespace nivoka
