/*
 * Shapes the small pieces that screen answers share: page limits, figure cards, form choices, form
 * texts and joined lines. The functions keep no state and do not depend on one another, so a
 * screen can call them in any order; the one fixed piece of data is the list of module ids that
 * estModuleDuCatalogue searches.
 */
#include "api/ecran.h"

#include <algorithm>
#include <array>

#include "stockage/saisie.h"

namespace nivoka {

// A missing or unreadable limit and one below 1 all give the default: 0.5 gives 200 rows, as does
// -3, while 50 gives 50.
size_t limitePage(const Json& arguments, std::string_view cle) {
  const auto demandee = nombreSaisiDe(arguments, cle);
  if (!demandee || *demandee < 1) return kLignesParPage;
  // Beyond any list's length: every row.
  return *demandee >= 1e15 ? static_cast<size_t>(1e15) : static_cast<size_t>(*demandee);
}

Json carteChiffre(std::string valeur, std::string detail) {
  return {{"valeur", std::move(valeur)}, {"detail", std::move(detail)}};
}

// The label comes first, so adding a third text to a two-text call changes the role of the first
// one from value to label. The two-text form leaves the `libelle` key out altogether.
Json carteChiffre(std::string libelle, std::string valeur, std::string detail) {
  return {{"libelle", std::move(libelle)}, {"valeur", std::move(valeur)}, {"detail", std::move(detail)}};
}

Json choixTextes(std::span<const std::string_view> textes) {
  Json liste = Json::array();
  for (std::string_view texte : textes) liste.push_back({{"valeur", texte}, {"libelle", texte}});
  return liste;
}

// The keys depend on `champs` alone: a listed field that the record lacks still gets its key, and
// a field of the record that is not listed is left out.
Json champsAffiches(const Json& fiche, std::span<const std::string_view> champs) {
  Json textes = Json::object();
  for (std::string_view champ : champs) textes[std::string(champ)] = texteFormulaire(fiche, champ);
  return textes;
}

std::string joindreNonVides(std::initializer_list<std::string> textes) {
  std::string resultat;
  for (const std::string& texte : textes) {
    if (texte.empty()) continue;
    // Written before a text and only once something is kept, so empty texts leave no stray comma:
    // "A", "", "B" gives "A, B".
    if (!resultat.empty()) resultat += ", ";
    resultat += texte;
  }
  return resultat.empty() ? "—" : resultat;
}

namespace {

// In sidebar order, as the page's catalogue lists them.
constexpr std::array<std::string_view, 31> kModules = {"dashboard",
                                                       "alertes",
                                                       "pisciculteurs",
                                                       "fermes",
                                                       "bassins",
                                                       "carte",
                                                       "lots",
                                                       "geniteurs",
                                                       "sante",
                                                       "reproduction",
                                                       "echantillonnages",
                                                       "production",
                                                       "alimentation",
                                                       "eau",
                                                       "stocks",
                                                       "ventes-achats",
                                                       "finances",
                                                       "rapports",
                                                       "equipements",
                                                       "ressources-humaines",
                                                       "logistique",
                                                       "formations",
                                                       "qualite-tracabilite",
                                                       "meteo-alertes",
                                                       "transformation",
                                                       "decision",
                                                       "conseiller-intelligent",
                                                       "previsions",
                                                       "national",
                                                       "utilisateurs",
                                                       "parametres"};

}  // namespace

// An exact comparison, case included: "lots" is found, "Lots" is not. The array's size is written
// out, so it must follow the list; a size too large would add empty entries, and an empty id would
// then match.
bool estModuleDuCatalogue(std::string_view id) {
  return std::find(kModules.begin(), kModules.end(), id) != kModules.end();
}

}  // namespace nivoka
