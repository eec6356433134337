#pragma once

#include <string_view>

#include "api/options.h"
#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;

// A page of the stock items a form offers (or the item of `valeur`), searched in their code and product,
// in list order, read whole for the page only, with how many match in all: those of `categorie` (every
// category when empty), only those with some quantity left when `enStockSeulement`.
struct ArticlesOfferts {
  Json articles = Json::array();
  size_t nombreTotal = 0;
};

ArticlesOfferts articlesOfferts(const Magasin& magasin, const DemandeOptions& demande,
                                std::string_view categorie, bool enStockSeulement);

// An item as a form that takes from the stock offers it: "STK-0001 · Granulé flottant 2 mm · 50 kg
// disponibles".
Json optionArticleDisponible(const Json& article);

}  // namespace nivoka
