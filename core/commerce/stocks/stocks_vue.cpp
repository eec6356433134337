#include "commerce/stocks/stocks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "api/ecran.h"
#include "commerce/stocks/stock_regles.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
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

double quantiteDe(const Json& article) {
  const double quantite = nombreStocke(article, "quantite");
  return std::isfinite(quantite) ? quantite : 0;
}

Json cartes(const Json& articles) {
  double kilos = 0;
  std::array<double, kUnitesHorsKg.size()> autres{};
  std::set<std::string> produits;
  int alertes = 0;
  for (const auto& article : articles) {
    const std::string unite = champTexte(article, "unite");
    if (unite == "kg") kilos += quantiteDe(article);
    if (unite == "tonnes") kilos += 1000 * quantiteDe(article);
    for (size_t i = 0; i < kUnitesHorsKg.size(); ++i) {
      if (unite == kUnitesHorsKg[i]) autres[i] += quantiteDe(article);
    }
    if (auto produit = champTexte(article, "produit"); !produit.empty()) produits.insert(produit);
    if (estAuSeuil(article)) ++alertes;
  }
  Json autresUnites = Json::array();
  for (size_t i = 0; i < kUnitesHorsKg.size(); ++i) {
    if (autres[i] != 0) autresUnites.push_back({{"unite", kUnitesHorsKg[i]}, {"total", autres[i]}});
  }
  return {{"lignes", articles.size()},
          {"quantiteTotaleKg", kilos},
          {"autresUnites", autresUnites},
          {"produits", produits.size()},
          {"alertes", alertes}};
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

Json vueStocks(const Magasin& magasin, std::string_view recherche, size_t limite) {
  const Json articles = lireCollection(magasin, *cleDe("stocks"));
  // The history is long (a movement per ration): only its newest rows are read.
  const bool mouvementsIllisibles = listeIllisible(magasin, *cleDe("mouvements"));
  std::vector<long long> rangs;
  if (!mouvementsIllisibles) {
    Lecture lecture(
        magasin,
        "SELECT rang FROM index_mouvements WHERE objet = 1 AND id IS NOT NULL ORDER BY rang LIMIT ?1");
    lecture.lierEntier(
        1, static_cast<long long>(std::min<size_t>(limite, std::numeric_limits<long long>::max())));
    while (lecture.suivante()) rangs.push_back(lecture.entier(0));
  }
  const Json mouvements = lireElementsAuxRangs(magasin, *cleDe("mouvements"), rangs);
  const long long nombreMouvements =
      mouvementsIllisibles ? 0 : magasin.nombreElements(*cleDe("mouvements"), true).value_or(0);

  Json lignes = Json::array();
  for (const auto& article : articles) {
    const auto champs =
        champsNonVides(article, {"code", "produit", "categorie", "unite", "emplacement", "observations"});
    if (!correspondRecherche(recherche, champs)) continue;
    lignes.push_back({{"article", article},
                      {"auSeuil", estAuSeuil(article)},
                      {"formulaire", champsAffiches(article, kChampsArticle)}});
  }

  Json historique = Json::array();
  for (const Json& mouvement : mouvements) {
    const Json* article = trouverParId(articles, champTexte(mouvement, "stockId"));
    historique.push_back({{"mouvement", mouvement}, {"unite", article ? champTexte(*article, "unite") : ""}});
  }

  // An unreadable stored list shows as empty; the screen says why nothing can be changed.
  const bool illisible = listeIllisible(magasin, *cleDe("stocks")) || mouvementsIllisibles;
  Json reponse = {{"articles", lignes},
                  {"nombreArticles", articles.size()},
                  {"cartes", cartes(articles)},
                  {"mouvements", historique},
                  {"nombreMouvements", nombreMouvements},
                  {"avertissement", illisible ? kRegistreIllisibleAffiche : ""}};
  reponse.update(formulairesStock("Production", "Magasin principal"));
  return reponse;
}

}  // namespace nivoka
