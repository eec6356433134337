#pragma once

#include <optional>
#include <string_view>

namespace nivoka {

class Magasin;

// A list of a backup stored as rows, each element keeping its exact text, written a part at a time: a journal
// of millions of records never becomes one stored value (SQLite holds at most 1 GB in one) and is read back a
// page at a time, as lists written by the commands are. Inside the caller's transaction.
//
// True when written, false when the engine refused a write; nullopt when the key does not hold a list, or
// the text is not a list of readable elements written compactly ("[e1,e2]", nothing between them): the
// caller then stores the text as it stands, which replaces any row written here.
std::optional<bool> ecrireListeRestauree(Magasin& magasin, std::string_view cle, std::string_view texte);

}  // namespace nivoka
