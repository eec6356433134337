#include "registre/fermes/fermes_options.h"

#include "api/options.h"
#include "stockage/cles.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"

namespace nivoka {

Json optionsFermes(Contexte& contexte, const Json& arguments) {
  const Magasin& magasin = contexte.magasin;
  if (magasin.illisibleSelonIndex(*cleDe("fermes")).value_or(false)) return reponseOptions(Json::array(), 0);
  const PageOptions page = lirePageOptions(
      magasin, {"index_fermes", "id IS NOT NULL", "nom_recherche || ' ' || lower(code)", false},
      demandeOptions(arguments));
  Json options = Json::array();
  Lecture lecture(
      magasin,
      "SELECT id, code, nom FROM index_fermes WHERE id IN (SELECT value FROM json_each(?1)) ORDER BY rang");
  lecture.lier(1, versTexteJson(Json(page.ids)));
  while (lecture.suivante()) {
    options.push_back({{"valeur", lecture.texte(0)},
                       {"libelle", std::string(lecture.texte(1)) + " · " + std::string(lecture.texte(2))}});
  }
  return reponseOptions(std::move(options), page.nombreTotal);
}

}  // namespace nivoka
