#pragma once

#include <cstdint>
#include <string>

namespace nivoka {

class Magasin;

// The figures the reports screen shares between its cards, the general report and the summaries,
// computed from the stored registers: counts and sums in SQL or from the totals the derived tables
// keep, the running batches' figures from their summary rows.
struct ChiffresRapports {
  std::string annee;  // the current calendar year, local
  std::int64_t pisciculteurs = 0, fermes = 0, bassins = 0, bassinsActifs = 0, lots = 0, lotsEnCours = 0;
  std::int64_t sante = 0, pontes = 0, echantillonnages = 0, releves = 0, recoltes = 0, stocks = 0;
  std::int64_t ventes = 0, achats = 0, produitsDistincts = 0, alertesStock = 0;
  double poissons = 0, biomasse = 0, mortalitesAnnee = 0, valeurRecoltes = 0;
  double recettes = 0, depenses = 0, surface = 0, volume = 0;
  std::string especes = "aucun";         // "Tilapia : 1 200 · Clarias : 800"
  std::string quantitesRecoltees = "0";  // "200 kg · 2 tonnes"
  double solde() const { return recettes - depenses; }
};

// `aujourdhui` is the local date (YYYY-MM-DD).
ChiffresRapports lireChiffresRapports(const Magasin& magasin, const std::string& aujourdhui);

}  // namespace nivoka
