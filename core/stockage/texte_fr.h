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

}  // namespace nivoka
