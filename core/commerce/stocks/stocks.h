#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;
class TableCommandes;

inline constexpr std::array<std::string_view, 4> kCategoriesStock = {"Production", "Aliment", "Santé",
                                                                     "Autre"};
inline constexpr std::array<std::string_view, 6> kUnitesStock = {"kg",   "tonnes", "litres",
                                                                 "sacs", "unités", "doses"};

// The fields of an item's edit form, as the item and the feed screens answer them for each row.
inline constexpr std::array<std::string_view, 7> kChampsArticle = {
    "produit", "categorie", "quantite", "unite", "emplacement", "seuilAlerte", "observations"};

inline constexpr const char* kChangementUnite =
    "Changement d’unité interdit : créez une nouvelle fiche pour éviter une incohérence d’historique.";
inline constexpr const char* kArticleAvecHistorique =
    "Suppression refusée : cet article possède un historique";

// What the stock item and movement forms need, wherever they open (Stocks, Alimentation): the new
// item's defaults with that category and storage place, and the choices {categories, unites, operations}.
Json formulairesStock(std::string_view categorie, std::string_view emplacement);

// What the "Stocks" screen shows, in one answer: the items matching `recherche` with their threshold
// state, the figure cards over all items, the movements with their item's unit, and the form choices.
// Both lists are answered a page at a time: `limite` items in stored order with `nombreLignes` those
// matching, `limiteMouvements` movements newest first (a ration adds one each day, so the history grows
// without end) with `nombreMouvements` the full count.
Json vueStocks(const Magasin& magasin, std::string_view recherche, size_t limite, size_t limiteMouvements);

// stocks.lire {recherche, limite?}
//   → {articles:[{article, auSeuil}], nombreArticles, cartes:{lignes, quantiteTotaleKg,
//      autresUnites:[{unite,total}], produits, alertes}, mouvements:[{mouvement, unite}], nombreMouvements,
//      avertissement, nouvelArticle:{…item form defaults}, choix:{categories, unites, operations}}
// stocks.enregistrer {id?, article:{produit, categorie, quantite, unite, emplacement, seuilAlerte,
//      observations}} → {article, mouvement, message}   (no id: creation)
// stocks.mouvementer {stockId, type, quantite, motif} → {article, mouvement, message}
// stocks.supprimer {id} → {message}
void enregistrerCommandesStocks(TableCommandes& table);

}  // namespace nivoka
