#pragma once

#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace nivoka {

inline constexpr const char* kHorlogeAvant1970 =
    "Horloge du système invalide : la date est antérieure au 1er janvier 1970, corrigez-la puis réessayez.";

// What the page is told instead of the answer: thrown by any step of a file command, caught by the
// command table (or the caller), never beyond.
struct RefusFichier {
  std::string texte;
};

[[noreturn]] inline void refuser(std::string texte) { throw RefusFichier{std::move(texte)}; }

// A text argument; nothing when it is missing or not text.
inline std::optional<std::string> texteArgument(const nlohmann::ordered_json& arguments, const char* cle) {
  if (!arguments.is_object()) return std::nullopt;
  const auto valeur = arguments.find(cle);
  if (valeur == arguments.end() || !valeur->is_string()) return std::nullopt;
  return valeur->get<std::string>();
}

}  // namespace nivoka
