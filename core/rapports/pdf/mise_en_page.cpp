/*
 * Lays a report out on landscape pages and draws them as PDF content streams. paginer walks the
 * whole report without drawing, to find where each page starts and to note the characters
 * Helvetica lacks; dessiner then draws any one page from its start. Both use parcourirPage, so the
 * breaks found first are met again when drawing. The heading cells and their height are set by
 * paginer, which must therefore run before dessiner.
 */
#include "rapports/pdf/mise_en_page.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>

#include "rapports/pdf/texte_pdf.h"

namespace nivoka {

namespace {

constexpr double kLargeurPage = 841.89;
constexpr double kHauteurPage = 595.28;
constexpr double kMarge = 34;
// 841.89 - 68 = 773.89 points between the margins.
constexpr double kLargeurUtile = kLargeurPage - 2 * kMarge;
constexpr double kEcartColonnes = 3;
constexpr double kMargeCellule = 5;
constexpr double kHautDuTableau = kHauteurPage - 100;  // the writing position under a page's header
constexpr double kBasDesLignes = 52;
// Summary boxes stop higher than table rows, which may go down to 52; the footer's rule is at 38.
constexpr double kBasDesResumes = 66;

struct Couleur {
  double r, v, b;
};
constexpr Couleur kVert{0.03, 0.45, 0.26};
constexpr Couleur kEncre{0.07, 0.15, 0.11};
constexpr Couleur kGrisVert{0.38, 0.46, 0.41};
constexpr Couleur kPale{0.93, 0.97, 0.94};
constexpr Couleur kFilet{0.83, 0.89, 0.85};
constexpr Couleur kBlanc{1, 1, 1};

// A coordinate as a PDF operand: at most two decimals, no trailing zeros.
std::string nombre(double valeur) {
  char texte[32];
  // to_chars ignores the locale, so the decimal sign is a point, as PDF requires. 12.50 becomes
  // "12.5" and 34.00 becomes "34".
  const auto fin = std::to_chars(texte, texte + sizeof texte, valeur, std::chars_format::fixed, 2).ptr;
  std::string resultat(texte, fin);
  if (resultat.find('.') != std::string::npos) {
    while (resultat.back() == '0') resultat.pop_back();
    if (resultat.back() == '.') resultat.pop_back();
  }
  // A tiny negative value such as -0.001 rounds to "-0.00", which is trimmed to "-0".
  return resultat == "-0" ? "0" : resultat;
}

// The operator chooses what is coloured: "rg" sets the fill, used for boxes and text, and "RG" the
// stroke, used for rules.
std::string couleur(const Couleur& c, const char* operateur) {
  return nombre(c.r) + " " + nombre(c.v) + " " + nombre(c.b) + " " + operateur + "\n";
}

}  // namespace

// The content stream of the page being drawn; pass 1 draws nothing.
struct MiseEnPage::Trace {
  std::string flux;
  const Polices& polices;

  void rectangle(double x, double y, double l, double h, const Couleur& c) {
    flux += couleur(c, "rg") + nombre(x) + " " + nombre(y) + " " + nombre(l) + " " + nombre(h) + " re f\n";
  }
  void filet(double x1, double y1, double x2, double y2, double epaisseur) {
    flux += couleur(kFilet, "RG") + nombre(epaisseur) + " w " + nombre(x1) + " " + nombre(y1) + " m " +
            nombre(x2) + " " + nombre(y2) + " l S\n";
  }
  // One line of prepared text: Helvetica for its characters, the embedded face for the others.
  void texte(std::u32string_view ligne, Graisse graisse, double taille, double x, double y,
             const Couleur& c) {
    if (ligne.empty()) return;
    const char* helvetica = graisse == Graisse::Grasse ? "/F2 " : "/F1 ";
    const char* integree = graisse == Graisse::Grasse ? "/F4 " : "/F3 ";
    // The position is set once for the line; each run of text moves it on by its own width, so a
    // change of font leaves no gap.
    flux += couleur(c, "rg") + "BT 1 0 0 1 " + nombre(x) + " " + nombre(y) + " Tm\n";
    std::size_t i = 0;
    while (i < ligne.size()) {
      const bool standard = dansHelvetica(ligne[i]);
      // Extends the run as long as the characters belong to the same font, since each run needs
      // its own Tf and its own way of writing the codes.
      std::size_t j = i;
      while (j < ligne.size() && dansHelvetica(ligne[j]) == standard) ++j;
      flux += (standard ? helvetica : integree) + nombre(taille) + " Tf ";
      if (standard) {
        flux += '(';
        for (std::size_t k = i; k < j; ++k) {
          const char32_t car = ligne[k];
          // These three would otherwise end, nest or escape the string.
          if (car == '(' || car == ')' || car == '\\') {
            flux += '\\';
            flux += static_cast<char>(car);
          } else if (car < 0x80) {
            flux += static_cast<char>(car);
          } else {
            // Codes from 0x80 to 0xFF are written as three octal digits, which keeps the stream
            // plain ASCII: 0xE9 gives \351.
            const char octal[5] = {'\\', static_cast<char>('0' + (car >> 6)),
                                   static_cast<char>('0' + ((car >> 3) & 7)),
                                   static_cast<char>('0' + (car & 7)), 0};
            flux += octal;
          }
        }
        flux += ") Tj\n";
      } else {
        flux += '<';
        for (std::size_t k = i; k < j; ++k) {
          char hex[8];
          // The embedded fonts take two-byte codes, hence four hexadecimal digits per glyph: glyph
          // 5 is written 0005.
          std::snprintf(hex, sizeof hex, "%04X", polices.glyphe(ligne[k], graisse));
          flux += hex;
        }
        flux += "> Tj\n";
      }
      i = j;
    }
    flux += "ET\n";
  }
};

// Where the page stopped: the next page's start, or nothing at the end of the report.
struct MiseEnPage::Suite {
  std::optional<DebutPage> suivante;
  std::optional<Refus> refus;
};

MiseEnPage::MiseEnPage(const Tableau& tableau, Polices& polices, std::string pied)
    : tableau_(tableau),
      polices_(polices),
      pied_(std::move(pied)),
      aucuneDonnee_({Ligne{Cellule(std::string("Aucune donnée enregistrée"))}}) {
  // At least one column, which avoids a division by zero below.
  const auto colonnes = static_cast<double>(std::max<std::size_t>(tableau.colonnes.size(), 1));
  // Equal columns with a 3-point gap between them: eight columns give (773.89 - 21) / 8, about
  // 94.1 points each. From eight columns on, the text is also one point smaller.
  colonne_ = (kLargeurUtile - kEcartColonnes * (colonnes - 1)) / colonnes;
  taille_ = colonnes >= 8 ? 8 : 9;
  interligne_ = taille_ + 3;
}

// Every variable text goes through here before it is cut into lines. Characters outside Helvetica
// are noted by weight, because the normal and bold faces are separate subsets; a line break is not
// drawn and so is not noted.
std::u32string MiseEnPage::preparer(const Cellule& texte, Graisse graisse) const {
  std::u32string prepare = texteWinAnsi(texte, &polices_, graisse);
  if (noter_) {
    for (char32_t c : prepare)
      if (!dansHelvetica(c) && c != U'\n') polices_.noter(c, graisse);
  }
  return prepare;
}

std::vector<std::vector<std::u32string>> MiseEnPage::couperCellules(const Ligne& ligne) const {
  std::vector<std::vector<std::u32string>> cellules;
  // Follows the table's columns, not the row: missing cells become empty and extra ones are
  // ignored. The one-cell row shown for an empty report relies on this.
  for (std::size_t j = 0; j < std::max<std::size_t>(tableau_.colonnes.size(), 1); ++j) {
    const Cellule cellule = j < ligne.size() ? ligne[j] : Cellule();
    cellules.push_back(couperLignes(preparer(cellule, Graisse::Normale), Graisse::Normale,
                                    colonne_ - 2 * kMargeCellule, taille_, polices_));
  }
  return cellules;
}

void MiseEnPage::dessinerEnTete(Trace* trace) const {
  const auto titre = couperLignes(preparer(tableau_.titre, Graisse::Grasse), Graisse::Grasse,
                                  kLargeurUtile - 145, 16, polices_);
  const auto sousTitre = couperLignes(preparer(tableau_.sousTitre, Graisse::Normale), Graisse::Normale,
                                      kLargeurUtile - 145, 9, polices_);
  const auto pied = preparer(pied_, Graisse::Normale);
  // Placed after the texts are prepared, so that the pass without drawing still notes their
  // characters.
  if (!trace) return;
  trace->rectangle(kMarge, kHauteurPage - 79, kLargeurUtile, 3, kVert);
  trace->texte(U"NIVOKA", Graisse::Grasse, 20, kMarge, kHauteurPage - 44, kVert);
  trace->texte(U"PISCICULTURE PRO", Graisse::Grasse, 8, kMarge, kHauteurPage - 60, kGrisVert);
  // Only the first two lines of the title are drawn, as a third would run into the subtitle and
  // the green band.
  for (std::size_t k = 0; k < std::min<std::size_t>(titre.size(), 2); ++k)
    trace->texte(titre[k], Graisse::Grasse, 16, kMarge + 137, kHauteurPage - 38 - k * 18.0, kEncre);
  trace->texte(sousTitre.front(), Graisse::Normale, 9, kMarge + 137, kHauteurPage - 69, kGrisVert);
  trace->filet(kMarge, 38, kLargeurPage - kMarge, 38, 0.7);
  trace->texte(pied, Graisse::Normale, 8, kMarge, 23, kGrisVert);
}

// Draws from the cells cut by paginer. The baseline starts 12 points under the top of the band and
// goes down one line spacing at a time.
void MiseEnPage::dessinerLigneEntete(Trace* trace, double y) const {
  if (!trace) return;
  trace->rectangle(kMarge, y - hauteurEntete_, kLargeurUtile, hauteurEntete_, kVert);
  for (std::size_t j = 0; j < entetes_.size(); ++j) {
    for (std::size_t k = 0; k < entetes_[j].size(); ++k) {
      trace->texte(entetes_[j][k], Graisse::Grasse, taille_,
                   kMarge + j * (colonne_ + kEcartColonnes) + kMargeCellule, y - 12 - k * interligne_,
                   kBlanc);
    }
  }
}

// Handles one page from the given start, drawing only if there is a trace. It answers with the
// next page's start, a refusal, or neither at the end of the report. Since it depends only on the
// start and the table, the same start stops at the same place with or without drawing.
MiseEnPage::Suite MiseEnPage::parcourirPage(const DebutPage& debut, Trace* trace,
                                            Progression* progression) const {
  dessinerEnTete(trace);
  double y = kHautDuTableau;
  Suite suite;
  if (!debut.dansLeTableau) {
    for (std::size_t i = debut.resume; i < tableau_.resume.size(); ++i) {
      const auto lignes = couperLignes(preparer(tableau_.resume[i], Graisse::Grasse), Graisse::Grasse,
                                       kLargeurUtile - 18, 9, polices_);
      // Twelve points a line and eight of padding: a two-line summary takes 32 points, then a gap
      // of 5.
      const double boite = lignes.size() * 12.0 + 8;
      // A box taller than a whole page is drawn on its own page rather than pushed on forever.
      if (y - boite < kBasDesResumes && i > debut.resume) {
        suite.suivante = DebutPage{i, false, kDebutLignes, 0};
        return suite;
      }
      if (trace) {
        trace->rectangle(kMarge, y - boite, kLargeurUtile, boite, kPale);
        for (std::size_t k = 0; k < lignes.size(); ++k)
          trace->texte(lignes[k], Graisse::Grasse, 9, kMarge + 9, y - 13 - k * 12.0, kEncre);
      }
      y -= boite + 5;
    }
    y -= 8;
    // A heading row that would reach the footer goes to the next page with the rows it heads.
    if (y - hauteurEntete_ < kBasDesLignes && debut.resume < tableau_.resume.size()) {
      // Only on a page that still had summaries to place. The next page starts straight in the
      // table, with the full height available, so this cannot repeat.
      suite.suivante = DebutPage{tableau_.resume.size(), true, kDebutLignes, 0};
      return suite;
    }
  }
  dessinerLigneEntete(trace, y);
  y -= hauteurEntete_;

  // An empty table still gets one row, saying that nothing is recorded.
  const SourceLignes& source = tableau_.lignes && tableau_.lignes->nombre() > 0
                                   ? *tableau_.lignes
                                   : static_cast<const SourceLignes&>(aucuneDonnee_);
  // The room a fresh page has under its heading row: a taller row could never be drawn.
  const double place = kHautDuTableau - hauteurEntete_ - kBasDesLignes;
  std::int64_t numero = debut.numeroLigne;
  PlaceLigne ici = debut.ligne;
  source.parcourir(debut.ligne, [&](const Ligne& ligne, PlaceLigne apres) {
    const auto cellules = couperCellules(ligne);
    std::size_t plusLongue = 1;
    for (const auto& c : cellules) plusLongue = std::max(plusLongue, c.size());
    // The tallest cell sets the height: at size 8, one line needs 11 + 12 = 23 and is raised to
    // 25, while three lines take 45.
    const double h = std::max(25.0, plusLongue * interligne_ + 12);
    if (h > place) {
      suite.refus = Refus{kLigneTropLongue};
      return false;
    }
    if (y - h < kBasDesLignes) {
      // ici is still the place of the row that did not fit, so the next page begins with that row
      // and none is lost or repeated.
      suite.suivante = DebutPage{tableau_.resume.size(), true, ici, numero};
      return false;
    }
    if (trace) {
      // The row number carries over from page to page, so the alternating bands do not restart at
      // a page break.
      trace->rectangle(kMarge, y - h, kLargeurUtile, h, numero % 2 == 1 ? kPale : kBlanc);
      trace->filet(kMarge, y - h, kMarge + kLargeurUtile, y - h, 0.5);
      for (std::size_t j = 0; j < cellules.size(); ++j) {
        for (std::size_t k = 0; k < cellules[j].size(); ++k) {
          trace->texte(cellules[j][k], Graisse::Normale, taille_,
                       kMarge + j * (colonne_ + kEcartColonnes) + kMargeCellule, y - 12 - k * interligne_,
                       kEncre);
        }
      }
    }
    y -= h;
    ++numero;
    // Moved on only once the row has been placed.
    ici = apres;
    if (progression) ++progression->lignes;
    return true;
  });
  return suite;
}

Resultat<std::vector<DebutPage>> MiseEnPage::paginer(Progression* progression) {
  // Turned on before the headings are cut, so that their characters are noted as well.
  noter_ = true;
  entetes_.clear();
  std::size_t plusLongue = 1;
  for (const std::string& colonne : tableau_.colonnes) {
    entetes_.push_back(couperLignes(preparer(colonne, Graisse::Grasse), Graisse::Grasse,
                                    colonne_ - 2 * kMargeCellule, taille_, polices_));
    plusLongue = std::max(plusLongue, entetes_.back().size());
  }
  // Computed before any page is walked, because the room left for rows depends on it.
  hauteurEntete_ = std::max(27.0, plusLongue * interligne_ + 12);

  // The first page starts from the default values; each page's end then gives the start of the
  // next. A refused row abandons the whole pagination.
  std::vector<DebutPage> pages{DebutPage{}};
  while (true) {
    Suite suite = parcourirPage(pages.back(), nullptr, progression);
    if (suite.refus) return *suite.refus;
    if (!suite.suivante) break;
    pages.push_back(*suite.suivante);
  }
  noter_ = false;
  return pages;
}

// Needs the pages found by paginer and a number within them, counted from 0. Only one page's
// stream is built at a time.
std::string MiseEnPage::dessiner(const std::vector<DebutPage>& pages, std::size_t numero,
                                 Progression* progression) const {
  Trace trace{{}, polices_};
  parcourirPage(pages[numero], &trace, progression);
  // Written here rather than in the page header because the total is known only after pagination;
  // the first of three pages reads "1 / 3".
  const std::u32string numeros =
      texteWinAnsi(std::string_view(std::to_string(numero + 1) + " / " + std::to_string(pages.size())));
  trace.texte(numeros, Graisse::Normale, 8, kLargeurPage - kMarge - 30, 23, kGrisVert);
  return std::move(trace.flux);
}

}  // namespace nivoka
