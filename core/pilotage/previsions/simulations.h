#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;

// The forecasts' four simulations over the recorded quantities: harvests by product, live biomass of
// the running batches by species, stock by product, processing output by finished product. Quantities of
// different units are never added together.

// "kg", "tonnes", "litres", "sacs", "unités", "doses", "poissons", written exactly so.
bool estUniteAcceptee(std::string_view unite);

// A group of rows of one name (lower-cased) and one unit, named as its first row.
struct Groupe {
  std::string nom, unite;
  double quantite = 0;
  double seuil = 0;  // stock only: the summed thresholds
  long long nombre = 0;
  double entree = 0, sortie = 0;  // processing only
};

// Adds rows into groups keyed by (name lower-cased, unit); rows must come in list order, or carry their
// rank so that the first row names its group. Sorted by name in French order, then by unit.
class Regroupement {
 public:
  void ajouter(std::string_view nomBrut, std::string_view unite, long long rang, const Groupe& valeurs);
  std::vector<Groupe> groupes() const;

 private:
  struct Entree {
    long long rang;
    Groupe groupe;
  };
  std::vector<std::pair<std::string, Entree>> entrees_;  // key (lower-cased name + unit)
};

// The groups of each simulation. An unreadable source gives none.
std::vector<Groupe> groupesRecoltes(const Magasin& magasin);
std::vector<Groupe> groupesBiomasse(const Magasin& magasin);
std::vector<Groupe> groupesStocks(const Magasin& magasin);
std::vector<Groupe> groupesTransformation(const Json& transformation);

// The scenario factors of a drop and a rise in percent.
struct Hypotheses {
  double baisse = 20, hausse = 20;
  double pessimiste() const { return 1 - baisse / 100; }
  double optimiste() const { return 1 + hausse / 100; }
};

// A simulation's rows as the screen shows them: reference, the three scenarios (stock values at or
// below their threshold flagged), the line under the name.
Json lignesSimulation(const std::vector<Groupe>& groupes, const Hypotheses& hypotheses, bool stock);
Json lignesTransformation(const std::vector<Groupe>& groupes, const Hypotheses& hypotheses);

}  // namespace nivoka
