#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "stockage/json_texte.h"

namespace nivoka {

// Shortest round-trip decimal digits of a finite positive number: valeur = 0.chiffres × 10^exposant.
struct ChiffresCourts {
  std::string chiffres;
  int exposant = 0;
};
ChiffresCourts chiffresCourts(double valeur);

// A stored value read as a number the way the page's Number() read it: null and "" are 0, true is 1,
// a text is read whole (surrounding spaces allowed) or gives NaN. Used for stored data only.
double nombreJsDe(const Json& valeur);

// A number typed by the user: "7,2" and "7.2" are 7.2, "1 250" is 1250 (blanks grouping the thousands of
// the whole part, as the screens write numbers); an empty text, a partial number ("7abc") or a
// non-finite value ("Infinity", "NaN") is refused (nullopt).
std::optional<double> lireNombreSaisi(std::string_view texte);

}  // namespace nivoka
