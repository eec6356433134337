#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "api/arguments.h"
#include "stockage/json_texte.h"

namespace nivoka {

class Lecture;
class Magasin;

// A searchable choice of a form (a batch, a pond, a farm, a stock item, a client), answered a page at a
// time from a derived table whatever the register's length: {options: [{valeur, libelle, …}],
// nombreTotal}. The arguments are `recherche` (text, looked for in the derived row's lower-cased
// search text), `page` (number from 0) and `valeur` (text: the one option of that value, so that an edit
// form names the choice it starts from even off the first page).
inline constexpr size_t kOptionsParPage = 30;

struct DemandeOptions {
  std::string cherche;  // requeteRecherche of `recherche`
  size_t page = 0;
  std::string valeur;
};

DemandeOptions demandeOptions(const Json& arguments);

// What a choice's command takes: `recherche`, `page` and `valeur`, then `autres` of its own.
Signature signatureOptions(std::vector<Argument> autres = {});

// Which rows of a derived table a page of options shows, and how many the choice holds in all.
struct PageOptions {
  std::vector<std::string> ids;  // in list order
  std::vector<long long> rangs;  // theirs, to read the page's records whole
  size_t nombreTotal = 0;
};

// The rows of `table` that `condition` keeps (an SQL condition on its columns, parameters from ?3 bound
// by `lier`), searched in the SQL expression `recherche`, by rank. Only used records (a text `nom`,
// `a_nom = 1`) when `usages` says the table has the column.
struct SourceOptions {
  std::string_view table;
  std::string condition = "1";
  std::string_view recherche = "recherche";
  bool usages = true;
  std::function<void(Lecture&)> lier = {};
};

PageOptions lirePageOptions(const Magasin& magasin, const SourceOptions& source,
                            const DemandeOptions& demande);

// The answer of a choice's command.
Json reponseOptions(Json options, size_t nombreTotal);

}  // namespace nivoka
