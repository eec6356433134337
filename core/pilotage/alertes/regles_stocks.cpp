#include <cmath>
#include <unordered_map>

#include "pilotage/alertes/regles.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/lecture.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

constexpr std::string_view kAliment = "Aliment";

std::string_view cleStocks() { return *cleDe("stocks"); }

void seuils(const Regles& regles) {
  // Every object of the register counts, with or without an id.
  Lecture lecture(regles.magasin,
                  "SELECT rang FROM index_stocks WHERE au_seuil = 1 AND objet = 1 ORDER BY rang");
  std::vector<long long> rangs;
  while (lecture.suivante()) rangs.push_back(lecture.entier(0));
  for (const Json& article : lireElementsAuxRangs(regles.magasin, cleStocks(), rangs)) {
    const bool aliment = champTexte(article, "categorie") == kAliment;
    regles.lever(9, "stock-" + champTexte(article, "id"), kAttention, aliment ? "Alimentation" : "Stocks",
                 "Stock au seuil d’alerte",
                 champTexte(article, "produit") + " : " + formatNombre(nombreLu(article, "quantite"), 3) +
                     " " + champTexte(article, "unite") + " (seuil " +
                     formatNombre(nombreLu(article, "seuilAlerte"), 3) + ")",
                 aliment ? "alimentation" : "stocks");
  }
}

void autonomies(const Regles& regles) {
  if (listeIllisible(regles.magasin, *cleDe("distributions"))) return;
  // What the rations of the last 30 days took from each item ("+": through the date index, not the item's).
  std::unordered_map<std::string, double> consommes;
  Lecture rations(
      regles.magasin,
      "SELECT +stock_id, total(quantite) FROM index_distributions WHERE date >= ?1 AND objet = 1 AND"
      " id IS NOT NULL GROUP BY +stock_id");
  rations.lier(1, ajouterJours(regles.aujourdhui, -30));
  while (rations.suivante()) consommes.emplace(rations.texte(0), rations.nombre(1));
  if (consommes.empty()) return;
  Lecture aliments(
      regles.magasin,
      "SELECT rang, id, quantite FROM index_stocks WHERE categorie = ?1 AND objet = 1 ORDER BY rang");
  aliments.lier(1, kAliment);
  std::vector<long long> rangs;
  std::vector<double> jours;
  while (aliments.suivante()) {
    const auto consomme =
        aliments.estNul(1) ? consommes.end() : consommes.find(std::string(aliments.texte(1)));
    if (consomme == consommes.end()) continue;
    const double parJour = consomme->second / 30;
    if (parJour == 0) continue;
    const double restants = std::floor(aliments.nombre(2) / parJour);
    if (restants >= 15) continue;
    rangs.push_back(aliments.entier(0));
    jours.push_back(restants);
  }
  const Json articles = lireElementsAuxRangs(regles.magasin, cleStocks(), rangs);
  for (size_t i = 0; i < articles.size(); ++i) {
    regles.lever(10, "auto-" + champTexte(articles[i], "id"), jours[i] < 7 ? kUrgent : kAttention,
                 "Alimentation", "Autonomie en aliment faible",
                 champTexte(articles[i], "produit") + " : environ " +
                     std::to_string(static_cast<long long>(jours[i])) +
                     " jour(s) au rythme des 30 derniers jours",
                 "alimentation");
  }
}

}  // namespace

void reglesStocks(const Regles& regles) {
  if (listeIllisible(regles.magasin, cleStocks())) return;
  seuils(regles);
  autonomies(regles);
}

}  // namespace nivoka
