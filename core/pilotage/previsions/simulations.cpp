/*
 * Gathers recorded quantities into groups by name and unit, then renders them as JSON rows with a
 * lowered, an unchanged and a raised value. The group builders read SQL index tables, the running
 * batches or a JSON list, and feed a local Regroupement, which merges and sorts. The row builders
 * take those groups with the percentages and format the figures as text, so arithmetic and
 * threshold tests come before formatting.
 */
#include "pilotage/previsions/simulations.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "pilotage/lots_en_cours.h"
#include "production/indicateurs/indicateurs.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/formats_fr.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

// Must hold the same spellings as kUnitesSql below: one filters rows in C++, the other in SQL, and
// a unit added to one alone would count in some simulations only.
constexpr std::array<std::string_view, 7> kUnites = {"kg",     "tonnes", "litres",  "sacs",
                                                     "unités", "doses",  "poissons"};
constexpr const char* kUnitesSql = "('kg', 'tonnes', 'litres', 'sacs', 'unités', 'doses', 'poissons')";

// The result of cleDe is dereferenced unchecked, so pass only a collection name it knows.
bool illisible(const Magasin& magasin, std::string_view collection) {
  return listeIllisible(magasin, *cleDe(collection));
}

std::string nombre(double valeur) { return formatNombre(valeur, 2); }

// Rows of a derived table grouped in SQL by their raw name and unit, then merged by name.
std::vector<Groupe> regrouperEnSql(const Magasin& magasin, const std::string& sql, bool avecSeuil) {
  // Columns are read by position: name, unit, quantity, row count, lowest rank, then the
  // threshold. The harvest query selects no sixth column, hence avecSeuil.
  Regroupement regroupement;
  Lecture lecture(magasin, sql);
  while (lecture.suivante()) {
    Groupe valeurs;
    valeurs.quantite = lecture.nombre(2);
    valeurs.nombre = lecture.entier(3);
    if (avecSeuil) valeurs.seuil = lecture.nombre(5);
    regroupement.ajouter(lecture.texte(0), lecture.texte(1), lecture.entier(4), valeurs);
  }
  return regroupement.groupes();
}

// The alert compares the unrounded value and includes equality: a stock of 100 with a threshold of
// 80 is flagged at a 20 % drop (80 <= 80). A threshold of 0 means none is set and never alerts.
Json scenario(double valeur, double seuil, bool stock) {
  return {{"valeur", nombre(valeur)}, {"alerte", stock && seuil > 0 && valeur <= seuil}};
}

}  // namespace

bool estUniteAcceptee(std::string_view unite) {
  return std::find(kUnites.begin(), kUnites.end(), unite) != kUnites.end();
}

// Trims the name, then looks up its lower-cased form joined to the unit. The \x1f separator keeps
// the end of a name from running into the unit. "Tilapia" at rank 3 and "tilapia" at rank 1, both
// in kg, become one group shown as "tilapia".
void Regroupement::ajouter(std::string_view nomBrut, std::string_view unite, long long rang,
                           const Groupe& valeurs) {
  std::string nom = sansBlancs(nomBrut);
  if (nom.empty()) nom = "Non renseigné";
  std::string cle = minusculesFr(nom);
  cle.push_back('\x1f');
  cle += unite;
  auto it = std::find_if(entrees_.begin(), entrees_.end(), [&](const auto& e) { return e.first == cle; });
  if (it == entrees_.end()) {
    // The first row's figures are copied whole, so a later row must add every figure itself: a new
    // numeric field in Groupe needs its own += below.
    Entree entree{rang, valeurs};
    entree.groupe.nom = std::move(nom);
    entree.groupe.unite = std::string(unite);
    entrees_.emplace_back(std::move(cle), std::move(entree));
    return;
  }
  Entree& entree = it->second;
  // SQL rows do not arrive in list order, so the lowest rank decides which spelling is displayed.
  // On equal ranks the name already held stays.
  if (rang < entree.rang) {
    entree.rang = rang;
    entree.groupe.nom = std::move(nom);
  }
  entree.groupe.quantite += valeurs.quantite;
  entree.groupe.seuil += valeurs.seuil;
  entree.groupe.nombre += valeurs.nombre;
  entree.groupe.entree += valeurs.entree;
  entree.groupe.sortie += valeurs.sortie;
}

std::vector<Groupe> Regroupement::groupes() const {
  std::vector<Groupe> groupes;
  for (const auto& [cle, entree] : entrees_) groupes.push_back(entree.groupe);
  // Names that compare equal in both directions fall through to the unit; if that ties too, the
  // stable sort keeps the order of insertion.
  std::stable_sort(groupes.begin(), groupes.end(), [](const Groupe& a, const Groupe& b) {
    if (avantEnFrancais(a.nom, b.nom)) return true;
    if (avantEnFrancais(b.nom, a.nom)) return false;
    return avantEnFrancais(a.unite, b.unite);
  });
  return groupes;
}

// A missing quantite_lue fails the >= 0 test in SQL and drops out with the negative ones, while a
// zero quantity still counts as a row.
std::vector<Groupe> groupesRecoltes(const Magasin& magasin) {
  if (illisible(magasin, "production")) return {};
  return regrouperEnSql(magasin,
                        std::string("SELECT produit, unite, total(quantite_lue), count(*), min(rang) FROM "
                                    "index_production WHERE objet = 1 AND quantite_lue >= 0 AND unite IN ") +
                            kUnitesSql + " GROUP BY produit, unite",
                        false);
}

// Missing and negative thresholds count as 0 in the sum: 10, none and -5 give 10. The coalesce is
// needed because SQLite's two-argument max returns NULL when either argument is NULL.
std::vector<Groupe> groupesStocks(const Magasin& magasin) {
  if (illisible(magasin, "stocks")) return {};
  return regrouperEnSql(magasin,
                        std::string("SELECT produit, unite, total(quantite_lue), count(*), min(rang),"
                                    " total(max(0, coalesce(seuil_lu, 0))) FROM index_stocks WHERE objet = 1"
                                    " AND quantite_lue >= 0 AND unite IN ") +
                            kUnitesSql + " GROUP BY produit, unite",
                        true);
}

std::vector<Groupe> groupesBiomasse(const Magasin& magasin) {
  Regroupement regroupement;
  for (const LotEnCours& lot : *lotsEnCours(magasin)) {
    Groupe valeurs;
    // Rounded per batch before the sum, so the species total is the sum of the rounded figures.
    valeurs.quantite = arrondiCentieme(lot.indicateurs.biomasse);
    valeurs.nombre = 1;
    regroupement.ajouter(lot.lu.espece, "kg", lot.lu.rang, valeurs);
  }
  return regroupement.groupes();
}

std::vector<Groupe> groupesTransformation(const Json& transformation) {
  Regroupement regroupement;
  long long rang = 0;
  for (const Json& ligne : transformation) {
    // Incremented before any row is skipped, so the rank stays the row's position in the list.
    ++rang;
    const std::string unite = champTexte(ligne, "unite");
    auto quantite = [&](const char* champ) {
      const auto it = ligne.find(champ);
      return it == ligne.end() ? std::nullopt : quantiteTapee(*it);
    };
    // No input above 0 reads 0; no output of at least 0 reads -1: both are left out.
    const double entree = quantite("quantiteEntree").value_or(0);
    const double sortie = quantite("quantiteSortie").value_or(-1);
    // Refusing an input of 0 here is what keeps groupe.entree above 0 for the division in
    // lignesTransformation. An output of 0 is kept, as a yield of 0 %.
    if (!estUniteAcceptee(unite) || entree <= 0 || sortie < 0) continue;
    // The finished product names the group, then the raw material, then a placeholder set here
    // because ajouter would otherwise put its own more general one.
    std::string nom = sansBlancs(champTexte(ligne, "produitFini"));
    if (nom.empty()) nom = sansBlancs(champTexte(ligne, "matiere"));
    if (nom.empty()) nom = "Produit non renseigné";
    Groupe valeurs;
    valeurs.entree = entree;
    valeurs.sortie = sortie;
    valeurs.nombre = 1;
    regroupement.ajouter(nom, unite, rang, valeurs);
  }
  return regroupement.groupes();
}

// With the default 20 % either way, a quantity of 100 gives 80, 100 and 120. The stock flag turns
// on both the threshold line and the alerts; without it, detail stays null.
Json lignesSimulation(const std::vector<Groupe>& groupes, const Hypotheses& hypotheses, bool stock) {
  Json lignes = Json::array();
  for (const Groupe& groupe : groupes) {
    Json detail = nullptr;
    if (stock && groupe.seuil > 0) detail = "Seuil : " + nombre(groupe.seuil) + " " + groupe.unite;
    lignes.push_back(
        {{"nom", groupe.nom},
         {"unite", groupe.unite},
         {"detail", std::move(detail)},
         {"reference", nombre(groupe.quantite)},
         {"pessimiste", scenario(groupe.quantite * hypotheses.pessimiste(), groupe.seuil, stock)},
         {"central", scenario(groupe.quantite, groupe.seuil, stock)},
         {"optimiste", scenario(groupe.quantite * hypotheses.optimiste(), groupe.seuil, stock)}});
  }
  return lignes;
}

Json lignesTransformation(const std::vector<Groupe>& groupes, const Hypotheses& hypotheses) {
  Json lignes = Json::array();
  for (const Groupe& groupe : groupes) {
    // The yield is total output over total input, so large runs weigh more than small ones: 100
    // giving 60 and 300 giving 120 make 180 / 400 = 45 %, not the 50 % average. The scenarios vary
    // the input at that constant yield: 400 less 20 % gives 320 × 0.45 = 144. Groups must come
    // with an input above 0.
    const double rendement = groupe.sortie / groupe.entree;
    lignes.push_back({{"nom", groupe.nom},
                      {"unite", groupe.unite},
                      {"detail", "Entrée : " + nombre(groupe.entree) + " " + groupe.unite},
                      {"reference", nombre(rendement * 100) + " %"},
                      {"pessimiste", scenario(groupe.entree * hypotheses.pessimiste() * rendement, 0, false)},
                      {"central", scenario(groupe.sortie, 0, false)},
                      {"optimiste", scenario(groupe.entree * hypotheses.optimiste() * rendement, 0, false)}});
  }
  return lignes;
}

}  // namespace nivoka
