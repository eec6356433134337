/*
 * Builds the whole answer of the stock screen. The derived tables give the counts, the sums and
 * the ranks of the rows to show; only the records at those ranks are then read from the stored
 * lists. vueStocks first checks that each list is readable, replaces an unreadable one with empty
 * results, joins each movement to its item's unit, and finally merges in the form defaults and
 * choices.
 */
#include "commerce/stocks/stocks.h"

#include <array>
#include <string>
#include <vector>

#include "api/ecran.h"
#include "commerce/stocks/stock_regles.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/hachage_texte.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

// Units counted apart from the kilograms, in the order the card's caption lists them.
constexpr std::array<std::string_view, 4> kUnitesHorsKg = {"litres", "sacs", "unités", "doses"};

constexpr const char* kRegistreIllisibleAffiche =
    "Le registre des stocks enregistré est illisible : il est conservé tel quel et ne peut pas être modifié.";

// The register's cards, summed over every item by the derived table: the quantities are read as
// Number() reads them (0 when not a finite number). An unreadable register counts nothing.
Json cartes(const Magasin& magasin, bool illisible) {
  // One row per unit. Binding the unreadable flag to ?1 makes the condition false for every row,
  // so the loop below does not run and the figures stay at 0.
  Lecture lecture(magasin,
                  "SELECT unite, total(quantite), count(*), total(au_seuil) FROM index_stocks"
                  " WHERE objet = 1 AND id IS NOT NULL AND NOT ?1 GROUP BY unite");
  lecture.lierEntier(1, illisible);
  double kilos = 0, alertes = 0;
  long long lignes = 0;
  std::array<double, kUnitesHorsKg.size()> autres{};
  while (lecture.suivante()) {
    const std::string_view unite = lecture.texte(0);
    const double quantite = lecture.nombre(1);
    lignes += lecture.entier(2);
    alertes += lecture.nombre(3);
    // Tonnes are folded into the kilograms: 2 tonnes and 500 kg give 2500. An item with a unit
    // outside these lists still counts in lignes and alertes but adds to no total.
    if (unite == "kg") kilos += quantite;
    if (unite == "tonnes") kilos += 1000 * quantite;
    for (size_t i = 0; i < kUnitesHorsKg.size(); ++i) {
      if (unite == kUnitesHorsKg[i]) autres[i] += quantite;
    }
  }
  Json autresUnites = Json::array();
  for (size_t i = 0; i < kUnitesHorsKg.size(); ++i) {
    // Units whose total is 0 are left out of the caption.
    if (autres[i] != 0) autresUnites.push_back({{"unite", kUnitesHorsKg[i]}, {"total", autres[i]}});
  }
  // Counted by a query of its own: a product held in two units is in two of the groups above and
  // would be counted twice if summed there.
  Lecture produits(magasin,
                   "SELECT count(DISTINCT produit) FROM index_stocks WHERE objet = 1 AND id IS NOT NULL"
                   " AND produit <> ''");
  return {{"lignes", lignes},
          {"quantiteTotaleKg", kilos},
          {"autresUnites", autresUnites},
          {"produits", illisible ? 0 : static_cast<long long>(produits.valeur())},
          {"alertes", static_cast<long long>(alertes)}};
}

// The items matching the search, in stored order: how many, and the page's ranks.
struct Page {
  std::vector<long long> rangs;
  long long nombre = 0;
};

Page articlesRetenus(const Magasin& magasin, std::string_view recherche, size_t limite) {
  const std::string cherche = requeteRecherche(recherche);
  // Shared by the count and the page, so both keep the same items. An empty search keeps them all,
  // as SQLite's instr finds an empty text at position 1.
  const std::string condition =
      " FROM index_stocks WHERE objet = 1 AND id IS NOT NULL AND instr(recherche, ?1) > 0";
  Page page;
  Lecture compte(magasin, "SELECT count(*)" + condition);
  compte.lier(1, cherche);
  page.nombre = static_cast<long long>(compte.valeur());
  // Without the ORDER BY, LIMIT could return any of the matching rows.
  Lecture lecture(magasin, "SELECT rang" + condition + " ORDER BY rang LIMIT ?2");
  lecture.lier(1, cherche).lierEntier(2, static_cast<long long>(limite));
  while (lecture.suivante()) page.rangs.push_back(lecture.entier(0));
  return page;
}

}  // namespace

Json formulairesStock(std::string_view categorie, std::string_view emplacement) {
  return {{"nouvelArticle",
           {{"produit", ""},
            {"categorie", categorie},
            {"quantite", 0},
            {"unite", "kg"},
            {"emplacement", emplacement},
            {"seuilAlerte", 0},
            {"observations", ""}}},
          {"choix",
           {{"categories", listeJson(kCategoriesStock)},
            {"unites", listeJson(kUnitesStock)},
            {"operations", listeJson(std::array{libelleMouvement(TypeMouvement::Entree),
                                                libelleMouvement(TypeMouvement::Sortie),
                                                libelleMouvement(TypeMouvement::Ajustement)})}}}};
}

Json vueStocks(const Magasin& magasin, std::string_view recherche, size_t limite, size_t limiteMouvements) {
  const bool articlesIllisibles = listeIllisible(magasin, *cleDe("stocks"));
  // An unreadable register is not searched at all: no rows and a count of 0.
  const Page page = articlesIllisibles ? Page{} : articlesRetenus(magasin, recherche, limite);
  const Json articles = lireElementsAuxRangs(magasin, *cleDe("stocks"), page.rangs);
  // The history is long (a movement per ration): only its newest rows are read.
  const bool mouvementsIllisibles = listeIllisible(magasin, *cleDe("mouvements"));
  std::vector<long long> rangs;
  // New movements are stored at the front, so the lowest ranks are the newest ones.
  if (!mouvementsIllisibles) {
    Lecture lecture(
        magasin,
        "SELECT rang FROM index_mouvements WHERE objet = 1 AND id IS NOT NULL ORDER BY rang LIMIT ?1");
    lecture.lierEntier(1, static_cast<long long>(limiteMouvements));
    while (lecture.suivante()) rangs.push_back(lecture.entier(0));
  }
  const Json mouvements = lireElementsAuxRangs(magasin, *cleDe("mouvements"), rangs);
  // Counts the whole history, not just the page, so the screen can tell that more rows remain.
  const long long nombreMouvements =
      mouvementsIllisibles ? 0 : magasin.nombreElements(*cleDe("mouvements"), true).value_or(0);

  Json lignes = Json::array();
  for (const auto& article : articles) {
    lignes.push_back({{"article", article},
                      {"auSeuil", estAuSeuil(article)},
                      {"formulaire", champsAffiches(article, kChampsArticle)}});
  }

  // The unit of each movement's item: only the items the page's movements name are read.
  std::vector<std::string> ids;
  // An item named by several movements of the page is listed here once for each.
  for (const Json& mouvement : mouvements) ids.push_back(champTexte(mouvement, "stockId"));
  const TableParTexte<Json> articlesDesMouvements =
      articlesIllisibles ? TableParTexte<Json>{} : enregistrementsAuxIds(magasin, *cleDe("stocks"), ids);
  Json historique = Json::array();
  for (const Json& mouvement : mouvements) {
    const auto article = articlesDesMouvements.find(champTexte(mouvement, "stockId"));
    // Its instant as the history shows it: local DD/MM/YYYY HH:MM:SS, "—" when it has none.
    const std::string cree = champTexte(mouvement, "createdAt");
    // A movement whose item is not found keeps its row, with an empty unit.
    historique.push_back(
        {{"mouvement", mouvement},
         {"unite", article != articlesDesMouvements.end() ? champTexte(article->second, "unite") : ""},
         {"horodatage", cree.empty() ? "—" : dateHeureLocaleFr(cree)}});
  }

  // An unreadable stored list shows as empty; the screen says why nothing can be changed.
  const bool illisible = articlesIllisibles || mouvementsIllisibles;
  // Depends on the items alone: an unreadable history leaves the cards filled.
  const Json chiffres = cartes(magasin, articlesIllisibles);
  // nombreLignes counts the items the search keeps, nombreArticles the whole register: 2 and 5
  // when two items out of five match.
  Json reponse = {{"articles", lignes},
                  {"nombreLignes", page.nombre},
                  {"nombreArticles", chiffres["lignes"]},
                  {"cartes", chiffres},
                  {"mouvements", historique},
                  {"nombreMouvements", nombreMouvements},
                  {"avertissement", illisible ? kRegistreIllisibleAffiche : ""}};
  // Adds the keys nouvelArticle and choix, which do not clash with those above; update would
  // overwrite a key of the same name.
  reponse.update(formulairesStock("Production", "Magasin principal"));
  return reponse;
}

}  // namespace nivoka
