#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "production/indicateurs/donnees_lots.h"
#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;

// The live figures of a batch, computed from its record and what other modules recorded about it, never
// stored. Every screen that shows a batch figure goes through these, so one batch shows the same figures
// everywhere. The bulk forms take a DonneesLots built once for all batches of a screen; the one-batch
// forms build it for that batch only.

// Half up to two decimals, as the page's Math.round(x × 100) ÷ 100 did.
double arrondiCentieme(double valeur);

struct IndicateursLot {
  double effectif = 0;  // fish alive now; 0 once the batch is no longer "En cours"
  double morts = 0;
  double recoltes = 0;
  double vendus = 0;
  double kgRecoltes = 0;
  std::optional<double> survie;  // %, not rounded; none when nothing was stocked
  double poidsMoyen = 0;         // g
  std::string datePoids;
  double biomasse = 0;  // kg, not rounded
};

struct CroissanceLot {
  std::optional<Pesee> dernier;     // latest usable sampling
  std::optional<double> gmqRecent;  // g per day, two decimals
  std::optional<double> gmqGlobal;
};

struct PoidsDate {
  double poids = 0;
  std::string date;
};

// Dead fish of realised mortality records of the batch.
double mortsLot(std::string_view lotId, const Json& sante);

// Harvests and live-fish sales of the batch, read from the store at every call.
Sorties sortiesLot(const Magasin& magasin, std::string_view lotId);

// The latest sampling with a weight (greatest date; the last in collection order among equal dates),
// else the stocking weight and date.
PoidsDate dernierPoids(const Json& lot, const DonneesLots& donnees);
PoidsDate dernierPoids(const Json& lot, const Json& echantillonnages);

IndicateursLot indicateursLot(const Json& lot, const DonneesLots& donnees);
// One batch: health records and samplings as the caller holds them, outputs read from the store.
IndicateursLot indicateursLot(const Magasin& magasin, const Json& lot, const Json& sante,
                              const Json& echantillonnages);

CroissanceLot croissanceLot(const Json& lot, const DonneesLots& donnees);
CroissanceLot croissanceLot(const Json& lot, const Json& echantillonnages);

// Whole days left to the target weight at the recent growth; none without growth or once reached.
std::optional<long> joursAvantCible(const Json& lot, const IndicateursLot& indicateurs,
                                    const CroissanceLot& croissance);

// Kg of feed per kg of fish produced, two decimals; none when no feed in kg or nothing produced.
std::optional<double> indiceConversion(const Json& lot, const IndicateursLot& indicateurs,
                                       const DonneesLots& donnees);
std::optional<double> indiceConversion(const Json& lot, const IndicateursLot& indicateurs,
                                       const Json& distributions);
// The same from the batch's stocking (its `nombreInitial` and `poidsMoyenInitial` as read leniently) and
// the feed it was given in kg: what a summary of many batches computes without their records.
std::optional<double> indiceConversion(double nombreInitial, double poidsMoyenInitial, double alimentKg,
                                       const IndicateursLot& indicateurs);

// Daily ration in % of the biomass for a mean weight in grams.
double tauxRationnement(double poidsMoyen);

// The latest withdrawal end on or after the reference date (YYYY-MM-DD); "" when the batch is free.
// The batch is under withdrawal up to and including that date.
std::string finDelaiAttente(const Json& lot, const DonneesLots& donnees, std::string_view dateReference);
std::string finDelaiAttente(const Json& lot, const Json& sante, std::string_view dateReference);

// "LOT-0003 · Bassin nord", the code alone without a name, "Lot non retrouvé" when there is no batch.
std::string libelleLot(const Json* lot);

// The sets as the page reads them: a missing value is null.
Json versJson(const IndicateursLot& indicateurs);
Json versJson(const CroissanceLot& croissance);

}  // namespace nivoka
