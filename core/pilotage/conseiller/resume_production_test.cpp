/*
 * Checks the mean in hundredths on its own, then checks that the summary read from the derived
 * tables equals the one recalculated from the stored texts. For the second part, registers full of
 * irregular rows are written, a store with indexes is brought up to date, and its summary is
 * compared with that of selonLesTextes. A few results are also written as literals, so that an
 * error common to both paths would still be seen.
 */
#include "pilotage/conseiller/resume_production.h"

#include "api/index_collections.h"
#include "pilotage/conseiller/essai_conseiller.h"
#include "production/indicateurs/indicateurs.h"
#include "stockage/saisie.h"

namespace nivoka {
namespace {

using namespace essais;

TEST(Moyenne, EnCentiemesEntiers) {
  Moyenne moyenne;
  // Without any figure the mean is 0 and is above no threshold.
  EXPECT_EQ(moyenne.valeur(), 0);
  EXPECT_FALSE(moyenne.depasse(2.2));
  for (double valeur : {2.1, 2.3}) moyenne.ajouter(valeur);
  EXPECT_EQ(moyenne.nombre(), 2u);
  EXPECT_EQ(moyenne.valeur(), 2.2);
  // 210 + 230 = 440 hundredths, exactly 2 × 220: equality does not count as above.
  EXPECT_FALSE(moyenne.depasse(2.2));
  // The sum becomes 662 against 3 × 220 = 660, so two hundredths are enough to tip the comparison.
  moyenne.ajouter(2.22);
  EXPECT_TRUE(moyenne.depasse(2.2));
  Moyenne autre;
  // A negative figure, as a loss of weight would give, is rounded and summed like the others: 662
  // - 7 = 655 hundredths over four figures.
  autre.ajouter(-0.07);
  moyenne.ajouter(autre);
  EXPECT_EQ(moyenne.nombre(), 4u);
  EXPECT_EQ(moyenne.valeur(), 6.55 / 4);
}

using ResumeDesRegistres = EssaiConseiller;

// What the production advice weighs, computed from the stored texts by the batch figures themselves; the
// batches are the used ones (a text `nom`), as the batch screen counts them.
ResumeProduction selonLesTextes(const Magasin& magasin) {
  const Json lots = lireLignes(magasin, kCleLots).lignes;
  const Json sante = lireCollection(magasin, kCleSante);
  const Json echantillonnages = lireCollection(magasin, kCleEchantillonnages);
  const Json distributions = lireCollection(magasin, kCleDistributions);
  const Json production = lireLignes(magasin, kCleRecoltes).lignes;
  const Json ventes = lireLignes(magasin, kCleVentes).lignes;
  // Built from the addresses of the five collections above, which are locals of this function and
  // so outlive it.
  const DonneesLots donnees({&sante, &echantillonnages, &distributions, &production, &ventes});
  ResumeProduction resume;
  for (const Json& lot : lots) {
    if (!lot["nom"].is_string()) continue;
    ++resume.lots;
    resume.empoissonnes += nombreLu(lot, "nombreInitial");
    const IndicateursLot indicateurs = indicateursLot(lot, donnees);
    // Taken before the status test below, so that closed batches count in the conversion while
    // growth is limited to running ones.
    if (auto indice = indiceConversion(lot, indicateurs, donnees)) resume.conversion.ajouter(*indice);
    if (champTexte(lot, "statut") != "En cours") continue;
    if (auto gain = croissanceLot(lot, donnees).gmqRecent) resume.croissance.ajouter(*gain);
  }
  for (const Json& intervention : sante) resume.morts += nombreLu(intervention, "nbMorts");
  return resume;
}

TEST_F(ResumeDesRegistres, LesTablesDeriveesDonnentCeQueDonnentLesTextes) {
  // Seven batches count: L1 to L5, L7 and the one without an id. L6 is left out because its name
  // is a number, and the bare 7 is not an object. L2 has its numbers typed as text, one with a
  // decimal comma.
  ecrire(kCleLots,
         Json::array(
             {lotEssai("L1", "LOT-0001", "B1"),
              lotEssai("L2", "LOT-0002", "B1", {{"nombreInitial", "2000"}, {"poidsMoyenInitial", "2,5"}}),
              lotEssai("L3", "LOT-0003", "B1", {{"statut", "Récolté"}, {"poidsMoyenInitial", 10}}),
              lotEssai("L4", "LOT-0004", "B1", {{"statut", "Perdu"}}),
              lotEssai("L5", "LOT-0005", "B1", {{"statut", "Récolté"}}),
              lotEssai("L6", "LOT-0006", "B1", {{"nom", 6}}),
              lotEssai("L7", "LOT-0007", "B1", {{"nombreInitial", "beaucoup"}}),
              7,
              {{"nom", "sans id"}, {"statut", "En cours"}}}));
  // The planned intervention counts as well, and its number is read from text: 50 + 12 + 33.5 =
  // 95.5.
  ecrire(kCleSante,
         Json::array({interventionEssai("S1", "SAN-0001", {{"type", "Mortalité"}, {"nbMorts", 50}}),
                      interventionEssai("S2", "SAN-0002", {{"statut", "Planifié"}, {"nbMorts", "12"}}),
                      interventionEssai("S3", "SAN-0003", {{"lotId", "L2"}, {"nbMorts", 33.5}})}));
  // L1, L2 and L7 are running and sampled, which gives the three growth figures expected below. L3
  // has a sampling too but is closed.
  ecrire(kCleEchantillonnages,
         Json::array({{{"id", "E1"}, {"lotId", "L1"}, {"date", "2024-02-09"}, {"poidsMoyen", 41}},
                      {{"id", "E2"}, {"lotId", "L1"}, {"date", "2024-03-01"}, {"poidsMoyen", 77.7}},
                      {{"id", "E3"}, {"lotId", "L2"}, {"date", "2024-03-01"}, {"poidsMoyen", "33"}},
                      {{"id", "E4"}, {"lotId", "L3"}, {"date", "2024-02-01"}, {"poidsMoyen", 150}},
                      {{"id", "E5"}, {"lotId", "L7"}, {"date", "2024-02-01"}, {"poidsMoyen", 12}}}));
  // The units are mixed on purpose of the comparison: for L1, 0.0271 tonnes is 27.1 kg, which with
  // 61.3 kg makes 88.4 kg of feed.
  ecrire(kCleDistributions,
         Json::array({{{"id", "D1"}, {"lotId", "L1"}, {"quantite", 61.3}, {"unite", "kg"}},
                      {{"id", "D2"}, {"lotId", "L1"}, {"quantite", 0.0271}, {"unite", "tonnes"}},
                      {{"id", "D3"}, {"lotId", "L2"}, {"quantite", "70"}, {"unite", "kg"}},
                      {{"id", "D4"}, {"lotId", "L3"}, {"quantite", 133.3}, {"unite", "kg"}},
                      {{"id", "D5"}, {"lotId", "L4"}, {"quantite", 50}, {"unite", "kg"}},
                      {{"id", "D6"}, {"lotId", "L5"}, {"quantite", 9}, {"unite", "sacs"}},
                      {{"id", "D7"}, {"lotId", "L6"}, {"quantite", 20}, {"unite", "kg"}},
                      {{"id", "D8"}, {"lotId", "L7"}, {"quantite", 3}, {"unite", "kg"}}}));
  // The harvest of L2 has no id and that of L3 is in tonnes (0.131, or 131 kg), so both paths have
  // to cope with these forms.
  ecrire(
      kCleRecoltes,
      Json::array(
          {{{"id", "R1"}, {"lotId", "L3"}, {"nombrePoissons", 900}, {"quantite", 0.131}, {"unite", "tonnes"}},
           {{"lotId", "L2"}, {"nombrePoissons", 100}, {"quantite", 9.5}, {"unite", "kg"}},
           {{"id", "R3"}, {"lotId", "L5"}, {"quantite", 40}, {"unite", "kg"}}}));
  ecrire(kCleVentes,
         Json::array({{{"id", "V1"}, {"nature", "Poissons vivants"}, {"lotId", "L2"}, {"quantite", 150}}}));

  // A second store over the same database, this time with the index definitions. The derived
  // tables have to be filled from the texts before the summary can be read from them.
  Magasin indexe(base(), Magasin::Mode::LectureEcriture, indexDesCollections());
  ASSERT_TRUE(dansUneTransaction(indexe, [&] { return indexe.mettreIndexAJour(); }));
  ResumeProduction derive;
  // The reading also runs in a transaction, since it refreshes the per-batch summary on its way.
  ASSERT_TRUE(dansUneTransaction(indexe, [&] {
    derive = lireResumeProduction(indexe);
    return true;
  }));
  const ResumeProduction attendu = selonLesTextes(magasin());
  EXPECT_EQ(derive.lots, 7);
  EXPECT_EQ(derive.lots, attendu.lots);
  EXPECT_EQ(derive.empoissonnes, attendu.empoissonnes);
  EXPECT_EQ(derive.morts, 95.5);
  EXPECT_EQ(derive.morts, attendu.morts);
  // L1, L2 and L3; L4 produced nothing, L5 was fed in bags only, L6 is no batch, L7 has no stocked number.
  EXPECT_EQ(derive.conversion.nombre(), 3u);
  EXPECT_EQ(derive.conversion.nombre(), attendu.conversion.nombre());
  // Exact equality of doubles is possible because the sums are whole hundredths: one path adds
  // closed batches and then running ones, the other follows the order of the register.
  EXPECT_EQ(derive.conversion.valeur(), attendu.conversion.valeur());
  EXPECT_EQ(derive.croissance.nombre(), 3u);
  EXPECT_EQ(derive.croissance.valeur(), attendu.croissance.valeur());
}

}  // namespace
}  // namespace nivoka
