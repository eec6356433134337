#pragma once

#include <optional>
#include <string_view>

#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;

// Stores the list held in `texte` as rows, `enTete` first when given, 10 000 at a time: a list of millions
// of records is neither held parsed nor kept as one stored value. With `textesExacts` each row keeps its
// element's bytes, and only a list written compactly ("[e1,e2]") is taken, so that it reads back as it was;
// otherwise each row is the element rewritten compactly. True when written, false when the engine refused a
// write, nullopt when the text is not such a list: rows may then have been written, and the caller puts a
// text back (Magasin::ecrire replaces them).
std::optional<bool> ecrireTexteEnLignes(Magasin& magasin, std::string_view cle, std::string_view texte,
                                        const Json* enTete, bool textesExacts);

}  // namespace nivoka
