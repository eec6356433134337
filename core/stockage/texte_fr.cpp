/*
 * Finds a query inside record texts by lower-casing both as UTF-8 and looking for one in the
 * other. Accents are kept, so "etang" does not find "Étang". correspondRecherche does all the work
 * in one call, while contientRecherche expects both arguments already lower-cased.
 */
#include "stockage/texte_fr.h"

#include <utf8proc.h>

namespace nivoka {

namespace {

std::string_view sansEspacesAutour(std::string_view texte) {
  auto espace = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  };
  while (!texte.empty() && espace(texte.front())) texte.remove_prefix(1);
  while (!texte.empty() && espace(texte.back())) texte.remove_suffix(1);
  return texte;
}

}  // namespace

std::string minusculesFr(std::string_view texte) {
  std::string resultat;
  resultat.reserve(texte.size());
  const auto* octets = reinterpret_cast<const utf8proc_uint8_t*>(texte.data());
  utf8proc_ssize_t reste = static_cast<utf8proc_ssize_t>(texte.size());
  while (reste > 0) {
    utf8proc_int32_t point = 0;
    utf8proc_ssize_t lus = utf8proc_iterate(octets, reste, &point);
    // An invalid sequence moves on by one byte, so the loop always ends: "\xE9y" gives U+FFFD,
    // then "y".
    if (lus <= 0) {
      point = 0xFFFD;
      lus = 1;
    } else {
      point = utf8proc_tolower(point);
    }
    utf8proc_uint8_t encode[4];
    const utf8proc_ssize_t ecrits = utf8proc_encode_char(point, encode);
    resultat.append(reinterpret_cast<const char*>(encode), ecrits);
    octets += lus;
    reste -= lus;
  }
  return resultat;
}

std::string requeteRecherche(std::string_view requete) { return minusculesFr(sansEspacesAutour(requete)); }

bool contientRecherche(std::string_view jointEnMinuscules, std::string_view cherche) {
  return cherche.empty() || jointEnMinuscules.find(cherche) != std::string_view::npos;
}

bool correspondRecherche(std::string_view requete, const std::vector<std::string>& champs) {
  const std::string cherche = minusculesFr(sansEspacesAutour(requete));
  if (cherche.empty()) return true;
  std::string joint;
  // The joining space lets a query run across two fields: "0001 étang" matches "BAS-0001" followed
  // by "Étang Nord".
  for (size_t i = 0; i < champs.size(); ++i) {
    if (i > 0) joint.push_back(' ');
    joint += champs[i];
  }
  return minusculesFr(joint).find(cherche) != std::string::npos;
}

}  // namespace nivoka
