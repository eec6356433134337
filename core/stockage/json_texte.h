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

// Parses a JSON text; nullopt when it is not valid JSON. Never throws.
std::optional<Json> lireJson(std::string_view texte);

}  // namespace nivoka
