#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace nivoka {

struct TexteBorne {
  std::string_view nom;  // "Le thème"
  std::string_view texte;
  std::size_t maximum;  // in characters
};

// The refusal of the first text longer than its bound ("Le thème ne doit pas dépasser 160 caractères."),
// counted in characters, not bytes; nullopt when all fit.
std::optional<std::string> texteTropLong(std::initializer_list<TexteBorne> textes);

}  // namespace nivoka
