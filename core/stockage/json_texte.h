#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace nivoka {

using Json = nlohmann::ordered_json;

// Compact JSON text written the way JavaScript's JSON.stringify writes it: no spaces, integral numbers
// without ".0", shortest round-trip numbers with JavaScript's exponent rules, non-ASCII as itself,
// non-finite numbers as null. Stored texts must stay byte-compatible with existing data and backups.
std::string versTexteJson(const Json& valeur);

// A number as JavaScript's String(number) writes it.
std::string nombreJs(double valeur);

// The deepest nesting of lists and objects read from any text: no form, record or file of the product
// needs more than a few levels, and a deeper text would exhaust the stack of a reader or a copy that
// recurses once per level.
inline constexpr int kProfondeurMaxJson = 64;

// True when the lists and objects of the text nest no deeper than kProfondeurMaxJson. Counts brackets
// outside strings in one pass, without parsing and without recursing, so that it is safe on any input;
// a text that is not JSON at all may pass (the parser refuses it).
bool imbricationAcceptable(std::string_view texte);

// Parses a JSON text; nullopt when it is not valid JSON or nests deeper than kProfondeurMaxJson (checked
// before parsing). Every text from outside (a command, a backup, a GeoJSON or CSV file, a network
// answer) is read through here, after its reader has bounded its size. Never throws but std::bad_alloc.
std::optional<Json> lireJson(std::string_view texte);

}  // namespace nivoka
