/*
 * Checks texts against their maximum lengths and reports the first excess.
 */
#include "terrain/texte_borne.h"

namespace nivoka {

std::optional<std::string> texteTropLong(std::initializer_list<TexteBorne> textes) {
  for (const TexteBorne& borne : textes) {
    std::size_t caracteres = 0;
    // Skips UTF-8 continuation bytes (10xxxxxx): "é", stored as C3 A9, counts once.
    for (char octet : borne.texte) caracteres += (static_cast<unsigned char>(octet) & 0xC0) != 0x80;
    if (caracteres > borne.maximum) {
      return std::string(borne.nom) + " ne doit pas dépasser " + std::to_string(borne.maximum) +
             " caractères.";
    }
  }
  return std::nullopt;
}

}  // namespace nivoka
