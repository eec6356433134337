#pragma once

#include <optional>
#include <string>

#include "stockage/json_texte.h"

namespace nivoka {

// The longest free texts forms may send, in characters: names, codes and short texts 160, observations and
// descriptions 2 000. A text beyond would be stored and make a table row thousands of pixels high.
inline constexpr std::size_t kLongueurTexteCourt = 160;
inline constexpr std::size_t kLongueurTexteLong = 2000;

// The refusal of the first free text of a command's arguments (any depth) longer than its field allows,
// naming the field: "Nom : 160 caractères au plus."; nullopt when every text fits. Counted in characters,
// not bytes. Fields that are not free texts (identifiers, choices, numbers, file pieces) are not looked at.
std::optional<std::string> texteTropLongDans(const Json& arguments);

// The number of characters of a UTF-8 text.
std::size_t nombreCaracteres(std::string_view texte);

}  // namespace nivoka
