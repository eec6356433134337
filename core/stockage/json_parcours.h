#pragma once

#include <cstddef>
#include <string_view>

namespace nivoka {

// Walks a JSON text once, without parsing or recursing: `visiter(c)` sees every character outside its
// texts (strings), as a reference into the text (its place is &c - texte.data()), and stops the walk by
// answering false. True when the walk reached the end. The
// limits checked before anything parses an outside text (depth, number of values) are counted this way.
template <class Visiteur>
bool parcourirHorsTextes(std::string_view texte, Visiteur&& visiter) {
  bool dansTexte = false;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char c = texte[i];
    if (dansTexte) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        dansTexte = false;
      }
    } else if (c == '"') {
      dansTexte = true;
    } else if (!visiter(texte[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace nivoka
