/*
 * Offers farms as form options from the index_fermes table alone: a first query picks the ids of
 * the page and the number of matches, a second reads their labels. premiereFerme follows the same
 * list order.
 */
#include "registre/fermes/fermes_options.h"

#include "stockage/cles.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"

namespace nivoka {

Json pageFermes(const Magasin& magasin, const DemandeOptions& demande, const std::string& pisciculteurId) {
  if (magasin.illisibleSelonIndex(*cleDe("fermes")).value_or(false)) return reponseOptions(Json::array(), 0);
  // The lambda binds ?3, the farmer, which the condition uses twice: an empty one lets all farms
  // through.
  const PageOptions page = lirePageOptions(
      magasin,
      {"index_fermes", "id IS NOT NULL AND (?3 = '' OR pisciculteur_id = ?3)",
       "nom_recherche || ' ' || lower(code)", false, [&](Lecture& l) { l.lier(3, pisciculteurId); }},
      demande);
  Json options = Json::array();
  // IN does not keep the order of the ids, so the list order is asked for again by rang.
  Lecture lecture(
      magasin,
      "SELECT id, code, nom, pisciculteur_id FROM index_fermes WHERE id IN (SELECT value FROM json_each(?1))"
      " ORDER BY rang");
  lecture.lier(1, versTexteJson(Json(page.ids)));
  while (lecture.suivante()) {
    options.push_back({{"valeur", lecture.texte(0)},
                       {"libelle", std::string(lecture.texte(1)) + " · " + std::string(lecture.texte(2))},
                       {"pisciculteurId", lecture.texte(3)}});
  }
  return reponseOptions(std::move(options), page.nombreTotal);
}

std::string premiereFerme(const Magasin& magasin) {
  if (magasin.illisibleSelonIndex(*cleDe("fermes")).value_or(false)) return "";
  Lecture premiere(magasin, "SELECT id FROM index_fermes WHERE id IS NOT NULL ORDER BY rang LIMIT 1");
  // suivante() must answer true before the column is read.
  return premiere.suivante() ? std::string(premiere.texte(0)) : "";
}

Json optionsFermes(Contexte& contexte, const Json& arguments) {
  return pageFermes(contexte.magasin, demandeOptions(arguments));
}

}  // namespace nivoka
