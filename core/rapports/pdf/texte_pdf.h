#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rapports/pdf/polices.h"
#include "rapports/tableau.h"

namespace nivoka {

// A text as the report draws it (`texteWinAnsi`): a number in its plain decimal writing, nothing as "";
// U+00A0 and U+202F as a space, the typographic apostrophes and quotation marks as ' and ", the en and
// em dashes as "-", the ellipsis as three full stops, the euro sign as "EUR", œ and Œ as "oe" and "OE";
// a line break (LF, or CR then LF) kept as LF; a character neither Helvetica nor, when given, the
// embedded face of that weight can draw becomes "?". Without `polices`, every character beyond
// Helvetica's becomes "?".
std::u32string texteWinAnsi(std::string_view texte, const Polices* polices = nullptr,
                            Graisse graisse = Graisse::Normale);
std::u32string texteWinAnsi(const std::string& texte, const Polices* polices = nullptr,
                            Graisse graisse = Graisse::Normale);
std::u32string texteWinAnsi(const Cellule& cellule, const Polices* polices = nullptr,
                            Graisse graisse = Graisse::Normale);

// Width in points of a prepared text at that size.
double largeurTexte(std::u32string_view texte, Graisse graisse, double taille, const Polices& polices);

// The lines of a prepared text within `largeur` points (`couperLignes`): paragraphs at the line breaks,
// each filled greedily with whole words after one space; a word that does not fit on a line of its own
// is cut between characters. Each paragraph ends with its current line, even empty.
std::vector<std::u32string> couperLignes(std::u32string_view texte, Graisse graisse, double largeur,
                                         double taille, const Polices& polices);

// UTF-8 of a prepared text.
std::string versUtf8(std::u32string_view texte);

}  // namespace nivoka
