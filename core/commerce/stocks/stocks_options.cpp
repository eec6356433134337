/*
 * Picks from the derived table index_stocks the ranks of the items a form may offer, then reads
 * only those from the stored list; the second function words one item as a choice.
 */
#include "commerce/stocks/stocks_options.h"

#include <string>

#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/formats_fr.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"

namespace nivoka {

ArticlesOfferts articlesOfferts(const Magasin& magasin, const DemandeOptions& demande,
                                std::string_view categorie, bool enStockSeulement) {
  const std::string_view cle = *cleDe("stocks");
  // When the index reports the list unreadable, the answer is an empty page with a count of 0.
  if (magasin.illisibleSelonIndex(cle).value_or(false)) return {};
  // ?3 is the category, bound in the page request below; an empty one turns the test off.
  std::string condition = "objet = 1 AND id IS NOT NULL AND (?3 = '' OR categorie = ?3)";
  if (enStockSeulement) condition += " AND quantite > 0";
  const std::string laCategorie(categorie);
  const PageOptions page = lirePageOptions(
      magasin, {"index_stocks", condition, "recherche", false, [&](Lecture& l) { l.lier(3, laCategorie); }},
      demande);
  return {lireElementsAuxRangs(magasin, cle, page.rangs), page.nombreTotal};
}

Json optionArticleDisponible(const Json& article) {
  return {{"valeur", champTexte(article, "id")},
          {"libelle", texteAffiche(article, "code") + " · " + texteAffiche(article, "produit") + " · " +
                          formatNombre(nombreLu(article, "quantite")) + " " + champTexte(article, "unite") +
                          " disponibles"}};
}

}  // namespace nivoka
