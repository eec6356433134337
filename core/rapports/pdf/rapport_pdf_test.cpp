/*
 * Checks the PDF export from its text helpers up to the finished file. `exporter` runs a whole
 * export into a string, and `lirePdf` parses that string with QPDF and gives back the decoded page
 * contents, the fonts and the document information. The tests then look for exact drawing
 * operators in the page contents, so a change in how text is split or escaped shows up here even
 * if the page looks the same.
 */
#include "rapports/pdf/rapport_pdf.h"

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <string>
#include <vector>

#include "rapports/pdf/polices.h"
#include "rapports/pdf/texte_pdf.h"

namespace nivoka {
namespace {

using std::string;

constexpr Instant kMoment{std::chrono::milliseconds(1'767'225'600'000)};  // 2026-01-01T00:00:00Z

struct PdfLu {
  string octets;
  std::vector<string> pages;  // each page's decoded content stream
  string titre, auteur, sujet;
  std::vector<string> polices;  // BaseFont of every font of the pages
  // Total size of the embedded font files as stored in the PDF, still compressed if they are.
  std::size_t fichierPolice = 0;
};

// Needs a PDF of at least one page, since the fonts are read from the first.
PdfLu lirePdf(const string& octets) {
  PdfLu lu;
  lu.octets = octets;
  QPDF pdf;
  // QPDF reads from these bytes as it goes, so they must outlive `pdf`.
  pdf.processMemoryFile("rapport", octets.data(), octets.size());
  for (QPDFPageObjectHelper page : QPDFPageDocumentHelper(pdf).getAllPages()) {
    // Undoes the compression, so that the tests can search the operators as plain text.
    auto donnees = page.getObjectHandle().getKey("/Contents").getStreamData(qpdf_dl_generalized);
    lu.pages.emplace_back(reinterpret_cast<const char*>(donnees->getBuffer()), donnees->getSize());
  }
  auto polices = QPDFPageDocumentHelper(pdf)
                     .getAllPages()
                     .front()
                     .getObjectHandle()
                     .getKey("/Resources")
                     .getKey("/Font");
  // getKeys gives a sorted set, so the fonts come in the order of their resource names: /F1, /F2,
  // then /F3 when a face is embedded.
  for (const auto& cle : polices.getKeys()) {
    auto police = polices.getKey(cle);
    lu.polices.push_back(police.getKey("/BaseFont").getName());
    // Only an embedded face is a /Type0 font here; its file hangs from the descriptor of its
    // descendant font.
    if (police.getKey("/Subtype").getName() == "/Type0") {
      auto descripteur = police.getKey("/DescendantFonts").getArrayItem(0).getKey("/FontDescriptor");
      lu.fichierPolice += descripteur.getKey("/FontFile2").getRawStreamData()->getSize();
    }
  }
  auto infos = pdf.getTrailer().getKey("/Info");
  lu.titre = infos.getKey("/Title").getUTF8Value();
  lu.auteur = infos.getKey("/Author").getUTF8Value();
  lu.sujet = infos.getKey("/Subject").getUTF8Value();
  return lu;
}

struct Export {
  Resultat<FichierEcrit> resultat;
  string octets;
  // Number of calls to the sink: 0 proves that not a byte was handed over.
  int morceaux = 0;
};

Export exporter(const std::vector<string>& colonnes, std::vector<Ligne> lignes,
                std::vector<string> resume = {"Total : 3"}) {
  // The table only points to the rows, so `source` has to live until the export returns.
  LignesFixes source(std::move(lignes));
  Tableau tableau{"Rapport des lots de poissons", "Coopérative de Say", colonnes, std::move(resume), &source};
  Export e{FichierEcrit{}, {}, 0};
  e.resultat = ecrireRapportPdf(
      tableau, kMoment,
      [&](std::string_view o) {
        e.octets.append(o);
        ++e.morceaux;
        // True lets the writing go on.
        return true;
      },
      nullptr);
  return e;
}

bool contient(const string& texte, const string& morceau) { return texte.find(morceau) != string::npos; }

TEST(RapportPdf, UnMotDeSoixanteCaracteresSeCoupeEntreSesCaracteresDansUneColonneEtroite) {
  Polices polices;
  // W is 944 thousandths wide, 7.552 points at size 8. The column has 64.689 points, room for
  // eight, so sixty of them need at least eight lines.
  const std::u32string mot(60, U'W');
  const double largeur = (773.89 - 3 * 9) / 10 - 10;
  const auto lignes = couperLignes(mot, Graisse::Normale, largeur, 8, polices);
  ASSERT_GT(lignes.size(), 3u);
  std::u32string recompose;
  for (const auto& ligne : lignes) {
    EXPECT_LE(largeurTexte(ligne, Graisse::Normale, 8, polices), largeur);
    recompose += ligne;
  }
  // The pieces joined give the word back: nothing is lost at a cut and no hyphen is added.
  EXPECT_EQ(recompose, mot);
  // Words are kept whole while they fit; a line break makes a paragraph, an empty one included.
  EXPECT_EQ(couperLignes(U"Bassin nord\n\nEst", Graisse::Normale, 500, 9, polices),
            (std::vector<std::u32string>{U"Bassin nord", U"", U"Est"}));
  // An empty text still makes one line, an empty one.
  EXPECT_EQ(couperLignes(U"", Graisse::Normale, 50, 9, polices), std::vector<std::u32string>{U""});
}

TEST(RapportPdf, PrepareChaqueTexteCommeLHelveticaEtLaPoliceEmbarqueeLeDessinent) {
  Polices polices;
  // Typographic signs become plain ones of one or more characters ("€" gives "EUR"), while "«"
  // stays as Helvetica has it. CR LF is one line break, but a CR alone is drawn as "?". The last
  // case has a character the embedded face lacks, then a byte that is not valid UTF-8: one "?" for
  // each.
  const struct {
    string texte;
    std::u32string attendu;
  } cas[] = {
      {"Côte d\u2019Ivoire \u2014 3\u202F500 \u20AC", U"Côte d'Ivoire - 3 500 EUR"},
      {"\u0152ufs \u00ABfrais\u00BB \u201Cs\u0153ur\u201D\u2026", U"OEufs «frais» \"soeur\"..."},
      {"ligne 1\r\nligne 2\rfin", U"ligne 1\nligne 2?fin"},
      {"\u018Aanjuma \u0198wari \u0253\u0257\u01B4\u014B\u0272\u025B\u0254\u01DD", U"Ɗanjuma Ƙwari ɓɗƴŋɲɛɔǝ"},
      {"\u4E2D\xFF", U"??"},
  };
  for (const auto& c : cas) EXPECT_EQ(texteWinAnsi(c.texte, &polices), c.attendu) << c.texte;
  // Without the embedded face, as the standard fonts alone would have it.
  EXPECT_EQ(texteWinAnsi(string("\u018Aanjuma"), nullptr), U"?anjuma");
  // A number is written with a decimal point and no thousands separator, and an empty cell gives
  // an empty text.
  EXPECT_EQ(texteWinAnsi(Cellule(1234.5)), U"1234.5");
  EXPECT_EQ(texteWinAnsi(Cellule()), U"");
}

TEST(RapportPdf, UnRapportDeTroisPagesRepeteLaLigneDEnTeteEtNumeroteSesPages) {
  std::vector<Ligne> lignes;
  // A row of one line is 24 points high (12 + 12), so a page without summary boxes holds 17. The
  // first page, which has one, takes 15; the second takes 17 and leaves 3 for the third.
  for (int i = 0; i < 35; ++i)
    lignes.push_back({string("LOT-") + std::to_string(1000 + i), double(i), string("Tilapia")});
  const Export e = exporter({"Code", "Effectif", "Espèce"}, lignes);
  ASSERT_FALSE(refusDe(e.resultat));
  EXPECT_EQ(std::get<FichierEcrit>(e.resultat).pages, 3u);
  EXPECT_TRUE(e.octets.starts_with("%PDF-"));
  const PdfLu pdf = lirePdf(e.octets);
  ASSERT_EQ(pdf.pages.size(), 3u);
  for (int p = 0; p < 3; ++p) {
    const string& page = pdf.pages[p];
    EXPECT_TRUE(contient(page, "(" + std::to_string(p + 1) + " / 3) Tj")) << p;
    EXPECT_TRUE(contient(page, "(Code) Tj")) << p;
    // "è" is byte E8 in WinAnsi, written in the content stream as the octal escape \350.
    EXPECT_TRUE(contient(page, "(Esp\\350ce) Tj")) << p;
    EXPECT_TRUE(contient(page, "(Rapport des lots de poissons) Tj")) << p;
    // Midnight UTC is expected as 01:00, so the export's local time must be UTC+1 here. The name
    // and version are spelled out and have to follow `configuration`.
    EXPECT_TRUE(
        contient(page, "(NIVOKA Pisciculture Pro v1.0.4 - Rapport hors connexion - 01/01/2026 01:00:00) Tj"))
        << p;
  }
  // The summary box is on the first page only; rows go on in order from page to page.
  EXPECT_TRUE(contient(pdf.pages[0], "(Total : 3) Tj"));
  EXPECT_FALSE(contient(pdf.pages[1], "(Total : 3) Tj"));
  EXPECT_TRUE(contient(pdf.pages[0], "(LOT-1014) Tj"));
  EXPECT_TRUE(contient(pdf.pages[1], "(LOT-1015) Tj"));
  EXPECT_TRUE(contient(pdf.pages[2], "(LOT-1034) Tj"));
  EXPECT_EQ(pdf.titre, "Rapport des lots de poissons");
  EXPECT_EQ(pdf.auteur, "NIVOKA Pisciculture Pro");
  EXPECT_EQ(pdf.sujet, "Rapport de pisciculture généré hors connexion");
  // Helvetica has every character of this report, so no face is noted and no third font appears.
  EXPECT_EQ(pdf.polices, (std::vector<string>{"/Helvetica", "/Helvetica-Bold"}));
}

// With neither rows nor summary boxes the report still has one page, with the column names and a
// sentence in place of the rows.
TEST(RapportPdf, UnRegistreVideImprimeSaLigneDEnTeteEtAucuneDonneeEnregistree) {
  const Export e = exporter({"Code", "Nom"}, {}, {});
  ASSERT_FALSE(refusDe(e.resultat));
  const PdfLu pdf = lirePdf(e.octets);
  ASSERT_EQ(pdf.pages.size(), 1u);
  EXPECT_TRUE(contient(pdf.pages[0], "(Aucune donn\\351e enregistr\\351e) Tj"));
  EXPECT_TRUE(contient(pdf.pages[0], "(Nom) Tj"));
  EXPECT_TRUE(contient(pdf.pages[0], "(1 / 1) Tj"));
}

TEST(RapportPdf, LesLettresDuSahelSontDessineesAvecUnSousEnsembleDeLiberationSans) {
  const Export e = exporter({"Code", "Nom"}, {{string("PSC-0001"), string("\u018Aanjuma \u0198wari")}});
  ASSERT_FALSE(refusDe(e.resultat));
  const PdfLu pdf = lirePdf(e.octets);
  // Three fonts and not four: the letters to embed are in a normal-weight cell, so the bold face
  // has no subset.
  ASSERT_EQ(pdf.polices.size(), 3u);
  EXPECT_TRUE(pdf.polices[2].ends_with("+LiberationSans")) << pdf.polices[2];
  // Comparing lengths checks the six-letter tag without fixing its letters, which depend on the
  // characters embedded.
  EXPECT_EQ(pdf.polices[2].size(), string("/ABCDEF+LiberationSans").size());
  // Ɗ in the embedded face, then the rest of the word in Helvetica, on one line.
  EXPECT_TRUE(contient(pdf.pages[0],
                       "/F3 9 Tf <0001> Tj\n/F1 9 Tf (anjuma ) Tj\n/F3 9 Tf <0002> Tj\n/F1 9 Tf (wari) Tj"))
      << pdf.pages[0];
  // Two glyphs and .notdef: a few kilobytes, where the whole face is hundreds.
  EXPECT_LT(pdf.fichierPolice, 8000u);
}

TEST(RapportPdf, UneLigneTropHautePourUnePageEstRefuseeAvantQueRienNeSoitEcrit) {
  // 38 lines of 12 points make a row of 468: more than a page holds under its heading row (416.28),
  // though the old limit (440.28) let a row of 34 lines (420) pass over the footer.
  for (int lignesCellule : {38, 34}) {
    string cellule = "a";
    // Starts at 1 because the cell already has its first line.
    for (int i = 1; i < lignesCellule; ++i) cellule += "\na";
    const Export e = exporter({"Code", "Observations"}, {{string("LOT-0001"), cellule}});
    ASSERT_TRUE(refusDe(e.resultat)) << lignesCellule;
    EXPECT_EQ(refusDe(e.resultat)->message, "Une ligne du rapport est trop longue pour une page PDF.");
    EXPECT_EQ(e.morceaux, 0);
  }
  string cellule = "a";
  for (int i = 1; i < 33; ++i) cellule += "\na";  // 33 × 12 + 12 = 408
  EXPECT_FALSE(refusDe(exporter({"Code", "Observations"}, {{string("LOT-0001"), cellule}}).resultat));
}

// The sink accepts everything, so the refusal can only come from the limit of 4000 bytes. Its
// message is the one passed in by the caller.
TEST(RapportPdf, UnFichierQuiDepasseraitSaTailleMaximaleEstRefuse) {
  // At 17 rows of 24 points a page, 400 rows need at least 24 pages, far more than 4000 bytes can
  // hold.
  std::vector<Ligne> lignes(400, Ligne{string("LOT-0001"), string("Tilapia")});
  LignesFixes source(std::move(lignes));
  Tableau tableau{"Rapport des lots de poissons", "", {"Code", "Espèce"}, {}, &source};
  const auto resultat = ecrireRapportPdf(
      tableau, kMoment, [](std::string_view) { return true; }, nullptr, 4000, "Trop gros.");
  ASSERT_TRUE(refusDe(resultat));
  EXPECT_EQ(refusDe(resultat)->message, "Trop gros.");
}

}  // namespace
}  // namespace nivoka
