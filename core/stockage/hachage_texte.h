#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace nivoka {

// The hash of a text that lets a map keyed by std::string be searched with a std::string_view (a column
// read from the store) without copying it.
struct HachageTexte {
  using is_transparent = void;
  size_t operator()(std::string_view texte) const { return std::hash<std::string_view>{}(texte); }
};

template <class Valeur>
using TableParTexte = std::unordered_map<std::string, Valeur, HachageTexte, std::equal_to<>>;

}  // namespace nivoka
