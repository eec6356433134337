#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nivoka {

// Lower-cases a UTF-8 text by Unicode rules (É → é, Ç → ç); invalid bytes become U+FFFD.
std::string minusculesFr(std::string_view texte);

// A list search: the trimmed, lower-cased query is looked for in the record's listed fields joined by
// single spaces and lower-cased the same way. An empty query matches every record.
bool correspondRecherche(std::string_view requete, const std::vector<std::string>& champs);

// The same search where the record's joined text was lower-cased when it was written: `cherche` is
// what requeteRecherche made of the query.
std::string requeteRecherche(std::string_view requete);
bool contientRecherche(std::string_view jointEnMinuscules, std::string_view cherche);

// The form in which two place or species names typed differently are the same name: trimmed, accents
// taken off (decomposed, combining marks U+0300 to U+036F removed), the apostrophes ’ and ' made spaces,
// every run of white space one space, lower-cased ("  TILLABÉRI " and "tillaberi" are "tillaberi").
std::string formeNormale(std::string_view texte);

// True when `a` comes before `b` in a French list: letters compared without their accents and case
// first, then with their accents, then with their case.
bool avantEnFrancais(std::string_view a, std::string_view b);

}  // namespace nivoka
