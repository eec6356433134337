/*
 * Builds a PDF around page contents supplied by a callback. Fonts, resources, page objects and
 * document information are set up first, with each page's stream only registered; the contents are
 * asked for during the final write. Bytes leave through a pipeline that calls the destination, and
 * a refusal there travels back as an exception caught at the end.
 */
#include "rapports/pdf/document_pdf.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <map>
#include <memory>
#include <string_view>

namespace nivoka {

namespace {

using Objet = QPDFObjectHandle;

// The file's bytes handed on as qpdf writes them.
class VersEcrire : public Pipeline {
 public:
  // There is no next pipeline, as this one is the end of the chain. The destination is kept by
  // reference and must outlive the object.
  explicit VersEcrire(const EcrireOctets& ecrire) : Pipeline("rapport", nullptr), ecrire_(ecrire) {}
  void write(unsigned char const* octets, size_t taille) override {
    // write() returns nothing, so an exception is the way to make qpdf stop in the middle of a
    // file.
    if (!ecrire_(std::string_view(reinterpret_cast<const char*>(octets), taille))) throw EcritureArretee{};
  }
  // Each piece is passed on at once, so nothing is left to flush.
  void finish() override {}

 private:
  const EcrireOctets& ecrire_;
};

// Each page's content stream, drawn when the writer reaches it.
class ContenusPages : public Objet::StreamDataProvider {
 public:
  explicit ContenusPages(const std::function<std::string(std::size_t)>& contenu) : contenu_(contenu) {}
  // The object's number is the key by which qpdf later asks for the stream; a stream that is not
  // registered here would make the lookup throw.
  void ajouter(QPDFObjGen objet, std::size_t page) { pages_[objet] = page; }
  void provideStreamData(QPDFObjGen const& objet, Pipeline* sortie) override {
    const std::string flux = contenu_(pages_.at(objet));
    sortie->write(reinterpret_cast<const unsigned char*>(flux.data()), flux.size());
    // qpdf requires the provider to finish the pipeline once the data is written.
    sortie->finish();
  }

 private:
  // Held by reference: the callback must stay alive until the document is written.
  const std::function<std::string(std::size_t)>& contenu_;
  std::map<QPDFObjGen, std::size_t> pages_;
};

Objet nom(const std::string& texte) { return Objet::newName("/" + texte); }

// Two decimals at most, with trailing zeros dropped.
Objet reel(double valeur) { return Objet::newReal(valeur, 2, true); }

// One of the fonts every PDF reader knows, so neither widths nor a font file are given. Its
// encoding must match the WinAnsi codes that the page streams use.
Objet policeStandard(QPDF& pdf, const char* base) {
  Objet police = Objet::newDictionary();
  police.replaceKey("/Type", nom("Font"));
  police.replaceKey("/Subtype", nom("Type1"));
  police.replaceKey("/BaseFont", nom(base));
  police.replaceKey("/Encoding", nom("WinAnsiEncoding"));
  return pdf.makeIndirectObject(police);
}

// A Type 0 font over the subset: two-byte codes are the subset's glyphs (Identity-H), with their widths
// and the characters they stand for, so that text is found and copied as typed.
Objet policeIntegree(QPDF& pdf, const PoliceIntegree& integree) {
  Objet fichier = Objet::newStream(&pdf, integree.fichier);
  // The size of the font program before compression, which TrueType font files embedded in a PDF
  // must state.
  fichier.getDict().replaceKey("/Length1",
                               Objet::newInteger(static_cast<long long>(integree.fichier.size())));

  Objet descripteur = Objet::newDictionary();
  descripteur.replaceKey("/Type", nom("FontDescriptor"));
  descripteur.replaceKey("/FontName", nom(integree.nomBase));
  descripteur.replaceKey("/Flags", Objet::newInteger(32));
  Objet cadre = Objet::newArray();
  for (double c : integree.cadre) cadre.appendItem(reel(c));
  descripteur.replaceKey("/FontBBox", cadre);
  descripteur.replaceKey("/ItalicAngle", Objet::newInteger(0));
  descripteur.replaceKey("/Ascent", reel(integree.ascendante));
  descripteur.replaceKey("/Descent", reel(integree.descendante));
  descripteur.replaceKey("/CapHeight", reel(integree.hauteurCapitales));
  descripteur.replaceKey("/StemV", Objet::newInteger(80));
  descripteur.replaceKey("/FontFile2", fichier);

  Objet systeme = Objet::newDictionary();
  systeme.replaceKey("/Registry", Objet::newString("Adobe"));
  systeme.replaceKey("/Ordering", Objet::newString("Identity"));
  systeme.replaceKey("/Supplement", Objet::newInteger(0));

  Objet chasses = Objet::newArray();
  // Each glyph gets its own group in the width array: glyph 5 with width 500 gives "5 [500]".
  for (const auto& [glyphe, chasse] : integree.chasses) {
    chasses.appendItem(Objet::newInteger(glyphe));
    Objet une = Objet::newArray();
    une.appendItem(reel(chasse));
    chasses.appendItem(une);
  }

  Objet descendante = Objet::newDictionary();
  descendante.replaceKey("/Type", nom("Font"));
  descendante.replaceKey("/Subtype", nom("CIDFontType2"));
  descendante.replaceKey("/BaseFont", nom(integree.nomBase));
  descendante.replaceKey("/CIDSystemInfo", systeme);
  descendante.replaceKey("/FontDescriptor", pdf.makeIndirectObject(descripteur));
  descendante.replaceKey("/W", chasses);
  // The codes are used directly as glyph numbers in the embedded file, so the numbers drawn in the
  // pages must come from this same subset.
  descendante.replaceKey("/CIDToGIDMap", nom("Identity"));

  Objet descendantes = Objet::newArray();
  descendantes.appendItem(pdf.makeIndirectObject(descendante));
  Objet police = Objet::newDictionary();
  police.replaceKey("/Type", nom("Font"));
  police.replaceKey("/Subtype", nom("Type0"));
  police.replaceKey("/BaseFont", nom(integree.nomBase));
  police.replaceKey("/Encoding", nom("Identity-H"));
  police.replaceKey("/DescendantFonts", descendantes);
  // Maps the codes back to characters; without it the text would display but could not be searched
  // or copied properly.
  police.replaceKey("/ToUnicode", Objet::newStream(&pdf, integree.versUnicode));
  return pdf.makeIndirectObject(police);
}

// Takes UTF-8 and encodes it as PDF text, so that accents in the title or author are shown
// correctly.
Objet texte(const std::string& valeur) { return Objet::newUnicodeString(valeur); }

}  // namespace

bool ecrireDocumentPdf(const InformationsPdf& informations, std::size_t pages,
                       const std::function<std::string(std::size_t)>& contenu, const Polices& polices,
                       const EcrireOctets& ecrire) {
  QPDF pdf;
  pdf.emptyPDF();
  Objet ressourcesPolices = Objet::newDictionary();
  ressourcesPolices.replaceKey("/F1", policeStandard(pdf, "Helvetica"));
  ressourcesPolices.replaceKey("/F2", policeStandard(pdf, "Helvetica-Bold"));
  // The names F1 to F4 are those the page streams select, so both sides must change together. An
  // embedded face is added only if a subset exists for its weight.
  if (const PoliceIntegree* normale = polices.integree(Graisse::Normale))
    ressourcesPolices.replaceKey("/F3", policeIntegree(pdf, *normale));
  if (const PoliceIntegree* grasse = polices.integree(Graisse::Grasse))
    ressourcesPolices.replaceKey("/F4", policeIntegree(pdf, *grasse));
  Objet ressources = Objet::newDictionary();
  ressources.replaceKey("/Font", ressourcesPolices);
  // Made indirect so that all the pages refer to one resources object instead of each carrying a
  // copy.
  ressources = pdf.makeIndirectObject(ressources);

  auto contenus = std::make_shared<ContenusPages>(contenu);
  QPDFPageDocumentHelper documentPages(pdf);
  Objet format = Objet::newArray();
  // A4 in landscape, in points; the layout counts its coordinates from the same size.
  for (double c : {0.0, 0.0, 841.89, 595.28}) format.appendItem(reel(c));
  for (std::size_t p = 0; p < pages; ++p) {
    Objet flux = Objet::newStream(&pdf);
    // The null filter says that the provider gives plain, uncompressed data; qpdf compresses it on
    // writing.
    flux.replaceStreamData(contenus, Objet::newNull(), Objet::newNull());
    contenus->ajouter(flux.getObjGen(), p);
    Objet page = Objet::newDictionary();
    page.replaceKey("/Type", nom("Page"));
    page.replaceKey("/MediaBox", format);
    page.replaceKey("/Resources", ressources);
    page.replaceKey("/Contents", flux);
    // The false argument adds the page at the end, which keeps the pages in the order of p.
    documentPages.addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
  }

  Objet infos = Objet::newDictionary();
  infos.replaceKey("/Title", texte(informations.titre));
  infos.replaceKey("/Author", texte(informations.auteur));
  infos.replaceKey("/Subject", texte(informations.sujet));
  infos.replaceKey("/Creator", texte(informations.createur));
  pdf.getTrailer().replaceKey("/Info", pdf.makeIndirectObject(infos));

  VersEcrire sortie(ecrire);
  QPDFWriter ecrivain(pdf);
  ecrivain.setOutputPipeline(&sortie);
  ecrivain.setStreamDataMode(qpdf_s_compress);
  ecrivain.setObjectStreamMode(qpdf_o_generate);
  // The file's identifier is derived from its content rather than from the time, so equal content
  // gives an equal identifier.
  ecrivain.setDeterministicID(true);
  try {
    // The page contents are drawn in here, one at a time, as their streams are reached.
    ecrivain.write();
  } catch (const EcritureArretee&) {
    return false;
  }
  return true;
}

}  // namespace nivoka
