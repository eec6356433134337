/*
 * Loads a register's list, lets commands change it in memory and writes it back whole.
 * lireListeTenue keeps every element and notes the ranks of those the reader accepts; lookups go
 * through these ranks, while ecrireListeTenue writes all the elements.
 */
#include "registre/liste_tenue.h"

#include <algorithm>

#include "api/table_commandes.h"
#include "stockage/collections.h"
#include "stockage/magasin.h"
#include "stockage/texte_fr.h"

namespace nivoka {

Json ListeTenue::fiches() const {
  Json resultat = Json::array();
  for (size_t rang : rangs) resultat.push_back(elements[rang]);
  return resultat;
}

std::optional<size_t> ListeTenue::rang(std::string_view champ, std::string_view valeur) const {
  for (size_t rang : rangs) {
    const Json& element = elements[rang];
    auto it = element.find(champ);
    if (it != element.end() && it->is_string() && it->get_ref<const std::string&>() == valeur) return rang;
  }
  return std::nullopt;
}

// The pointer leads into elements, so a change made through it is part of the next write. Adding
// or removing elements can invalidate it and leaves rangs out of date.
Json* ListeTenue::trouver(std::string_view champ, std::string_view valeur) {
  const auto trouve = rang(champ, valeur);
  return trouve ? &elements[*trouve] : nullptr;
}

ListeTenue lireListeTenue(const Magasin& magasin, std::string_view cle, const Lisible& lisible) {
  Lignes lues = lireElements(magasin, cle);
  ListeTenue liste;
  liste.illisible = lues.erreur;
  if (lues.erreur) return liste;
  liste.elements = std::move(lues.lignes);
  for (size_t rang = 0; rang < liste.elements.size(); ++rang) {
    const Json& element = liste.elements[rang];
    // For a stored list [7, accepted, rejected, accepted], rangs becomes {1, 3} while elements
    // keeps all four.
    if (element.is_object() && lisible(element)) liste.rangs.push_back(rang);
  }
  return liste;
}

Json ecrireListeTenue(Contexte& contexte, std::string_view cle, const ListeTenue& liste,
                      std::string_view succes, std::string_view echec) {
  // An unreadable text is never replaced: what it held may still be recovered.
  if (liste.illisible || listeIllisible(contexte.magasin, cle)) return refus(std::string(echec));
  if (!ecrireCollection(contexte.magasin, contexte.horloge, cle, liste.elements)) {
    return refus(std::string(echec));
  }
  return reponseOk({{"message", succes}});
}

// With no field listed, any object passes.
bool champsTextes(const Json& element, std::initializer_list<std::string_view> champs) {
  if (!element.is_object()) return false;
  for (std::string_view champ : champs) {
    auto it = element.find(champ);
    if (it == element.end() || !it->is_string()) return false;
  }
  return true;
}

bool rechercheNonRognee(std::string_view requete, const std::vector<std::string>& champs) {
  std::string joint;
  for (size_t i = 0; i < champs.size(); ++i) {
    if (i > 0) joint.push_back(' ');
    joint += champs[i];
  }
  // An empty query matches everything. Because the fields are joined first, a query can match
  // across two of them: "sa ga" is found in "Issa" followed by "Garba".
  return minusculesFr(joint).find(minusculesFr(requete)) != std::string::npos;
}

}  // namespace nivoka
