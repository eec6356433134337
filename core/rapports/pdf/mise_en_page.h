#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "api/resultat.h"
#include "rapports/pdf/polices.h"
#include "rapports/tableau.h"

namespace nivoka {

// The layout of a tabular report on landscape A4 pages: a header on every page, the summary boxes, the
// table's heading row repeated at the top of each page of rows, rows in alternating colours, and the
// footer with "page / pages". It runs twice: once to find where each page starts (and which glyphs the
// report uses), then once per page, when the document writer asks for that page's content.

inline constexpr const char* kLigneTropLongue = "Une ligne du rapport est trop longue pour une page PDF.";

// Where a page starts.
struct DebutPage {
  std::size_t resume = 0;           // the first summary box it draws
  bool dansLeTableau = false;       // the heading row is drawn at its top, then rows from `ligne`
  PlaceLigne ligne = kDebutLignes;  // its first row
  std::int64_t numeroLigne = 0;     // that row's number, for the alternating colours
};

class MiseEnPage {
 public:
  // `tableau` and `polices` outlive this; `pied` is the footer's text before the page numbers.
  MiseEnPage(const Tableau& tableau, Polices& polices, std::string pied);

  // Every page's start, the glyphs of the embedded faces noted; refused when a row is taller than a
  // page's room under its heading row.
  Resultat<std::vector<DebutPage>> paginer(Progression* progression);

  // The content stream of page `numero` (from 0) once `paginer` has run and the fonts are fixed.
  std::string dessiner(const std::vector<DebutPage>& pages, std::size_t numero,
                       Progression* progression) const;

 private:
  struct Trace;
  struct Suite;
  Suite parcourirPage(const DebutPage& debut, Trace* trace, Progression* progression) const;
  void dessinerEnTete(Trace* trace) const;
  void dessinerLigneEntete(Trace* trace, double y) const;
  std::vector<std::vector<std::u32string>> couperCellules(const Ligne& ligne) const;
  std::u32string preparer(const Cellule& texte, Graisse graisse) const;

  const Tableau& tableau_;
  Polices& polices_;
  std::string pied_;
  bool noter_ = true;
  double colonne_ = 0, taille_ = 9, interligne_ = 12;
  std::vector<std::vector<std::u32string>> entetes_;
  double hauteurEntete_ = 27;
  LignesFixes aucuneDonnee_;
};

}  // namespace nivoka
