/*
 * Checks the CSV writer at three levels: the quoting and guarding of single cells, the exact bytes
 * of small files, and the size limit. The file tests go through a helper that feeds rows held in
 * memory and gathers the pieces sent into one string.
 */
#include "rapports/csv/csv.h"

#include <gtest/gtest.h>

namespace nivoka {
namespace {

using std::string;

TEST(Csv, LesCellulesSontCiteesEtLesTextesQuiRessemblentAUneFormuleGardes) {
  const struct {
    Cellule cellule;
    string attendu;
  } cas[] = {
      {string("=1+1"), "\"'=1+1\""},
      {string(" -2"), "\"' -2\""},
      {string("\t@x"), "\"'\t@x\""},
      {string("  @x"), "\"'  @x\""},
      {string("\u00A0+33"), "\"'\u00A0+33\""},
      {string("=SOMME(A1:A3)"), "\"'=SOMME(A1:A3)\""},
      {-2.0, "\"-2\""},
      {1234.5, "\"1234.5\""},
      {string("a=b"), "\"a=b\""},
      {string("Bassin \"Nord\""), "\"Bassin \"\"Nord\"\"\""},
      {string("ligne 1\nligne 2"), "\"ligne 1\nligne 2\""},
      {string(""), "\"\""},
      {Cellule(), "\"\""},
  };
  // The expected text is also the failure message, which tells which case of the table broke.
  for (const auto& c : cas) EXPECT_EQ(celluleCsv(c.cellule), c.attendu) << c.attendu;
}

struct CsvEcrit {
  Resultat<FichierEcrit> resultat;
  string texte;
};

// The destination accepts every piece, so an empty text after a refusal shows that nothing was
// sent.
CsvEcrit ecrire(std::vector<Ligne> lignes, std::int64_t tailleMax = kOctetsMaxCsv) {
  LignesFixes source(std::move(lignes));
  CsvEcrit ecrit{FichierEcrit{}, {}};
  ecrit.resultat = ecrireRapportCsv(
      {"Code", "Effectif"}, source,
      [&](std::string_view o) {
        ecrit.texte.append(o);
        return true;
      },
      nullptr, tailleMax, "Le registre des lots de poissons est trop volumineux.");
  return ecrit;
}

TEST(Csv, LeFichierCommenceParLaMarqueDOrdreEtSeparePasDeFinDeLigneApresLaDerniere) {
  // The second row has one cell under two headings and gets no filler: the writer puts out just
  // the cells it is given.
  EXPECT_EQ(ecrire({{string("LOT-0002"), 120.0}, {string("LOT-0001")}}).texte,
            "\xEF\xBB\xBF\"Code\";\"Effectif\"\r\n\"LOT-0002\";\"120\"\r\n\"LOT-0001\"");
  EXPECT_EQ(ecrire({}).texte, "\xEF\xBB\xBF\"Code\";\"Effectif\"");
}

TEST(Csv, UnFichierTropGrandEstRefuseAvantQueRienNeSoitEcrit) {
  std::vector<Ligne> lignes(100, Ligne{string("LOT-0001"), 1.0});
  // The heading line takes 20 bytes with its mark and each row 16 with its CR LF, so the whole is
  // 20 + 100 × 16 = 1620 bytes. That size is accepted and 1619 is refused.
  const string complet = ecrire(lignes).texte;
  const auto juste = ecrire(lignes, static_cast<std::int64_t>(complet.size()));
  EXPECT_FALSE(refusDe(juste.resultat));
  EXPECT_EQ(juste.texte, complet);
  const auto trop = ecrire(lignes, static_cast<std::int64_t>(complet.size()) - 1);
  ASSERT_TRUE(refusDe(trop.resultat));
  EXPECT_EQ(refusDe(trop.resultat)->message, "Le registre des lots de poissons est trop volumineux.");
  EXPECT_EQ(trop.texte, "");
}

}  // namespace
}  // namespace nivoka
