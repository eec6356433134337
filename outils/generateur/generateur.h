#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace nivoka {

class Magasin;

namespace generation {

// What a generated data set holds at scale 1: a national service over ten years. Every count is
// multiplied by the scale (at least one of each).
struct Volumes {
  double pisciculteurs = 2'000;
  double fermes = 4'000;
  double bassins = 10'000;
  double lotsParBassin = 5;  // cycles over the decade
  double rationsParLot = 40;
  double echantillonnagesParLot = 10;
  double interventionsParLot = 4;
  double relevesParBassin = 10;
  // What the alerts, the dashboard and the advisor read besides.
  double articlesProduits = 1'000;  // fish products in store: fresh, smoked, dried, fillets
  double articlesSante = 800;       // health products
  double clients = 3'000;
  double ventes = 30'000;  // product sales and, for a sixth, live fish from running batches
  double geniteurs = 1'500;
  double santePlanifiees = 1'500;  // planned health interventions around the last day
  double santeRappels = 1'500;     // done ones with a follow-up reminder
  double equipements = 1'200;
  double maintenances = 3'000;
  double controlesQualite = 600;
  double livraisons = 500;
  double transformations = 400;
  double achats = 15'000;  // fingerlings for part of the batches, equipment and other expenses
  double utilisateurs = 120;
  double personnel = 600;
  double presences = 12'000;  // the attendance of the last weeks
  double formations = 300;
  double contours = 2'500;  // surveyed pond outlines
};

struct Options {
  double echelle = 0.01;
  std::string jusquau;  // last day of the decade, YYYY-MM-DD
  std::uint64_t graine = 20261215;
  Volumes volumes;
};

// How many records of each collection were written.
struct Bilan {
  long pisciculteurs = 0, fermes = 0, bassins = 0, lots = 0, distributions = 0, mouvements = 0,
       echantillonnages = 0, sante = 0, eau = 0, production = 0, stocks = 0, finances = 0;
  long clients = 0, ventes = 0, encaissements = 0, geniteurs = 0, pontes = 0, equipements = 0,
       maintenances = 0, qualite = 0, logistique = 0, transformation = 0;
  long achats = 0, utilisateurs = 0, personnel = 0, presences = 0, formations = 0, contours = 0;
};

// Writes, through the store, a coherent decade of records: farmers and their farms, ponds, batches in
// successive cycles (the last one running on most ponds), their rations drawn from each farm's feed item
// with every stock exit and restocking, samplings along a growth curve, mortalities and treatments,
// water readings, total harvests that close the batches, and the matching finance entries; then, each
// part from its own stream of chance so that the records above stay the same for a seed: stock items of
// fish and health products with their thresholds, clients, sales and their payments with their income
// entries, broodstock and spawnings, planned health interventions and reminders, equipment and
// maintenance, quality checks, deliveries, processing batches, purchases with their expense entries,
// users, staff and attendance, training sessions, pond outlines and the date of the last backup.
// References, codes, stock balances, fish counts and paid amounts agree. Replaces what the collections
// held. `progression` is told each collection as it is written.
Bilan genererDecennie(Magasin& magasin, const Options& options,
                      const std::function<void(std::string_view)>& progression = {});

// A small demonstration cooperative over one season (training sessions).
Bilan genererDemonstration(Magasin& magasin, std::string_view aujourdhui, std::uint64_t graine = 7);

}  // namespace generation
}  // namespace nivoka
