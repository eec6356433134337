#include <cmath>

#include "pilotage/alertes/regles.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/hachage_texte.h"
#include "stockage/lecture.h"

namespace nivoka {

namespace {

constexpr std::string_view kAliment = "Aliment";

// Every object of the register counts, with or without an id; what the alerts say of an item is read
// from its derived row.
constexpr const char* kColonnes = "coalesce(id, ''), categorie, produit, quantite, unite, seuil";

void seuils(const Regles& regles) {
  // Read leniently, as the alerts read this register: a quantity that is not a number counts 0.
  Lecture lecture(regles.magasin,
                  std::string("SELECT ") + kColonnes +
                      " FROM index_stocks WHERE seuil > 0 AND quantite <= seuil AND objet = 1 ORDER BY rang");
  while (lecture.suivante()) {
    const bool aliment = lecture.texte(1) == kAliment;
    regles.lever(9, "stock-" + std::string(lecture.texte(0)), kAttention, aliment ? "Alimentation" : "Stocks",
                 "Stock au seuil d’alerte",
                 std::string(lecture.texte(2)) + " : " + formatNombre(lecture.nombre(3), 3) + " " +
                     std::string(lecture.texte(4)) + " (seuil " + formatNombre(lecture.nombre(5), 3) + ")",
                 aliment ? "alimentation" : "stocks");
  }
}

void autonomies(const Regles& regles) {
  if (listeIllisible(regles.magasin, *cleDe("distributions"))) return;
  // What the rations of the last 30 days took from each item, added up here: an SQL grouping sorts them
  // first, which costs more than reading them off the covering date index.
  TableParTexte<double> consommes;
  Lecture rations(regles.magasin,
                  "SELECT stock_id, quantite FROM index_distributions WHERE date >= ?1 AND objet = 1 AND"
                  " id IS NOT NULL");
  rations.lier(1, ajouterJours(regles.aujourdhui, -30));
  while (rations.suivante()) {
    const std::string_view article = rations.texte(0);
    auto consomme = consommes.find(article);
    if (consomme == consommes.end()) consomme = consommes.emplace(std::string(article), 0.0).first;
    consomme->second += rations.nombre(1);
  }
  if (consommes.empty()) return;
  Lecture aliments(regles.magasin, std::string("SELECT ") + kColonnes +
                                       " FROM index_stocks WHERE categorie = ?1 AND objet = 1 ORDER BY rang");
  aliments.lier(1, kAliment);
  while (aliments.suivante()) {
    const auto consomme = consommes.find(aliments.texte(0));
    if (aliments.texte(0).empty() || consomme == consommes.end()) continue;
    const double parJour = consomme->second / 30;
    if (parJour == 0) continue;
    const double restants = std::floor(aliments.nombre(3) / parJour);
    if (restants >= 15) continue;
    regles.lever(10, "auto-" + std::string(aliments.texte(0)), restants < 7 ? kUrgent : kAttention,
                 "Alimentation", "Autonomie en aliment faible",
                 std::string(aliments.texte(2)) + " : environ " +
                     std::to_string(static_cast<long long>(restants)) +
                     " jour(s) au rythme des 30 derniers jours",
                 "alimentation");
  }
}

}  // namespace

void reglesStocks(const Regles& regles) {
  if (listeIllisible(regles.magasin, *cleDe("stocks"))) return;
  seuils(regles);
  autonomies(regles);
}

}  // namespace nivoka
