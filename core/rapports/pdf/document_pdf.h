#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "rapports/pdf/polices.h"
#include "rapports/tableau.h"

namespace nivoka {

// The document around the pages (qpdf): catalogue, page tree, the four fonts (Helvetica and
// Helvetica-Bold in WinAnsi, not embedded; the two Liberation Sans subsets when used), the document
// information encoded as PDF text strings, compressed streams and object streams. The pages' content is
// asked for page by page while the file is written, and the file goes out a piece at a time: neither
// is ever held whole.

struct InformationsPdf {
  std::string titre, auteur, sujet, createur;
};

// Thrown by `ecrire` handed to ecrireDocumentPdf to stop the writing; nothing else of the file follows.
struct EcritureArretee {};

// Writes the document of `pages` pages; `contenu(p)` is the content stream of page p (from 0). Answers
// false when `ecrire` refused a piece.
bool ecrireDocumentPdf(const InformationsPdf& informations, std::size_t pages,
                       const std::function<std::string(std::size_t)>& contenu, const Polices& polices,
                       const EcrireOctets& ecrire);

}  // namespace nivoka
