#pragma once

#include <string>
#include <string_view>

namespace nivoka {

// Texts written and compared the way the page's engine did, so that backups made by any version verify
// in any other.

// Appends the JSON string literal of a stored text as JSON.stringify writes it: quotation mark and
// backslash escaped, \b \t \n \f \r, the other controls as \u00xx, a lone surrogate as \udxxx (lower-case
// hex), every other character as itself. Stored texts are UTF-8; a surrogate kept in its three-byte form
// is read as the engine's UTF-16 unit, a pair of them as the character they make; a byte that is not
// UTF-8 reads as U+FFFD.
void ajouterTexteJs(std::string& sortie, std::string_view texte);

// The same without the quotation marks: a long text may be appended piece by piece, each piece made of
// whole characters.
void ajouterContenuJs(std::string& sortie, std::string_view texte);

// Appends the UTF-8 bytes of a code point; a surrogate standing alone gets its three-byte form, as the
// store keeps it.
void ajouterUtf8(std::string& sortie, char32_t point);

// True when `a` sorts before `b` in the order of their UTF-16 code units (the order of the engine's sort).
bool avantEnUtf16(std::string_view a, std::string_view b);

}  // namespace nivoka
