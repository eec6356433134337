/*
 * Computes a batch's figures (head count, survival, biomass, growth, feed conversion, withdrawal
 * end) from its record and the follow-up grouped in DonneesLots. The functions taking DonneesLots
 * or plain numbers do the calculation; the overloads taking raw collections build a DonneesLots
 * limited to one batch and delegate to them. Results chain: indicateursLot supplies the weight and
 * biomass, croissanceLot the daily gain, and joursAvantCible and indiceConversion combine these
 * with the batch record.
 */
#include "production/indicateurs/indicateurs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

std::string idDuLot(const Json& lot) { return champTexte(lot, "id"); }

// The reference points into `donnees`, which must outlive its use.
const SuiviLot& suiviDe(const Json& lot, const DonneesLots& donnees) { return donnees.de(idDuLot(lot)); }

// Daily gain from (d1, w1) to (d2, w2); none unless d2 is at least one day after d1.
std::optional<double> gainJournalier(const std::string& d1, double w1, const std::string& d2, double w2) {
  // Unreadable dates and a gap of zero days or less stop here, which also rules out a division by
  // zero. From 60 g on 2024-02-09 to 120 g on 2024-03-09 is 60 g over 29 days, so 2.07 g a day.
  const auto jours = ecartJours(d1, d2);
  if (!jours || *jours <= 0) return std::nullopt;
  return arrondiCentieme((w2 - w1) / static_cast<double>(*jours));
}

Json nombreOuNul(const std::optional<double>& valeur) { return valeur ? Json(*valeur) : Json(nullptr); }

}  // namespace

double arrondiCentieme(double valeur) {
  const double centiemes = valeur * 100;
  double entier = std::floor(centiemes);
  if (centiemes - entier >= 0.5) entier += 1;
  return entier / 100;
}

double mortsLot(std::string_view lotId, const Json& sante) {
  return DonneesLots({.sante = &sante}, lotId).de(lotId).morts;
}

// Both registers must have their derived table to take the short path; if either lacks one, both
// are read from their texts.
Sorties sortiesLot(const Magasin& magasin, std::string_view lotId) {
  // The batch's own rows of the two registers' derived tables, whatever their length.
  if (magasin.indexDe(*cleDe("production")) && magasin.indexDe(*cleDe("ventes"))) {
    const std::vector<std::string> lots = {std::string(lotId)};
    return DonneesLots::lireRegistres(magasin, &lots).de(lotId).sorties;
  }
  // A store opened without derived tables: the texts themselves.
  const Json production = lireLignes(magasin, *cleDe("production")).lignes;
  const Json ventes = lireLignes(magasin, *cleDe("ventes")).lignes;
  return DonneesLots({.production = &production, .ventes = &ventes}, lotId).de(lotId).sorties;
}

PoidsDate dernierPoids(const Json& lot, const DonneesLots& donnees) {
  const Pesee* dernier = nullptr;
  for (const Pesee& pesee : suiviDe(lot, donnees).pesees) {
    // Dates compare as text, which follows the calendar for year-month-day. With `>=`, the later
    // one in collection order wins among samplings of the same day.
    if (!dernier || pesee.date >= dernier->date) dernier = &pesee;
  }
  if (dernier) return {dernier->poidsMoyen, dernier->date};
  // With no weighing, the stocking weight and date stand in.
  return {nombreLu(lot, "poidsMoyenInitial"), champTexte(lot, "dateEmpoissonnement")};
}

PoidsDate dernierPoids(const Json& lot, const Json& echantillonnages) {
  return dernierPoids(lot, DonneesLots({.echantillonnages = &echantillonnages}, idDuLot(lot)));
}

IndicateursLot indicateursLot(const Json& lot, const DonneesLots& donnees) {
  const SuiviLot& suivi = suiviDe(lot, donnees);
  // A negative stocked number counts as zero, and survival is then left without a value rather
  // than divided by zero.
  const double stockes = std::max(0.0, nombreLu(lot, "nombreInitial"));
  IndicateursLot resultat;
  resultat.morts = suivi.morts;
  resultat.recoltes = suivi.sorties.recoltes;
  resultat.vendus = suivi.sorties.vendus;
  resultat.kgRecoltes = suivi.sorties.kgRecoltes;
  if (champTexte(lot, "statut") == "En cours") {
    // 1000 stocked, 50 dead, 200 harvested and 100 sold leave 650 fish; survival is 95 %, and at
    // 120 g the biomass is 78 kg. The floor at zero covers registers that take out more fish than
    // were stocked.
    resultat.effectif = std::max(0.0, stockes - resultat.morts - resultat.recoltes - resultat.vendus);
  }
  // Harvested and sold fish are not losses: only deaths lower survival.
  if (stockes > 0) resultat.survie = std::max(0.0, (stockes - resultat.morts) / stockes * 100);
  auto [poids, date] = dernierPoids(lot, donnees);
  resultat.poidsMoyen = poids;
  resultat.datePoids = std::move(date);
  resultat.biomasse = resultat.effectif * resultat.poidsMoyen / 1000;
  return resultat;
}

IndicateursLot indicateursLot(const Magasin& magasin, const Json& lot, const Json& sante,
                              const Json& echantillonnages) {
  const std::string id = idDuLot(lot);
  DonneesLots donnees({.sante = &sante, .echantillonnages = &echantillonnages}, id);
  // The sources above hold no harvests or sales, so these must be set before the figures are
  // computed, or no fish would seem to have left the batch.
  donnees.fixerSorties(id, sortiesLot(magasin, id));
  return indicateursLot(lot, donnees);
}

CroissanceLot croissanceLot(const Json& lot, const DonneesLots& donnees) {
  // A copy, because the sort must not reorder the shared follow-up.
  std::vector<Pesee> pesees = suiviDe(lot, donnees).pesees;
  // The stable sort keeps collection order among equal dates, so the last element is the same
  // sampling dernierPoids picks.
  std::stable_sort(pesees.begin(), pesees.end(),
                   [](const Pesee& a, const Pesee& b) { return a.date < b.date; });
  CroissanceLot resultat;
  if (pesees.empty()) return resultat;
  const std::string stockage = champTexte(lot, "dateEmpoissonnement");
  const double poidsInitial = nombreLu(lot, "poidsMoyenInitial");
  const Pesee& dernier = pesees.back();
  resultat.dernier = dernier;
  // Measured from stocking: 5 g on 2024-01-10 to 120 g on 2024-03-09 is 115 g over 59 days, so
  // 1.95 g a day.
  resultat.gmqGlobal = gainJournalier(stockage, poidsInitial, dernier.date, dernier.poidsMoyen);
  if (pesees.size() == 1) {
    resultat.gmqRecent = resultat.gmqGlobal;
  } else {
    const Pesee& avant = pesees[pesees.size() - 2];
    // Only the last two samplings count; if both bear the same date there is no recent gain, even
    // when older ones exist.
    resultat.gmqRecent = gainJournalier(avant.date, avant.poidsMoyen, dernier.date, dernier.poidsMoyen);
  }
  return resultat;
}

CroissanceLot croissanceLot(const Json& lot, const Json& echantillonnages) {
  return croissanceLot(lot, DonneesLots({.echantillonnages = &echantillonnages}, idDuLot(lot)));
}

std::optional<long> joursAvantCible(const Json& lot, const IndicateursLot& indicateurs,
                                    const CroissanceLot& croissance) {
  const double cible = nombreLu(lot, "poidsCible");
  // No estimate without a positive recent gain, nor once the target is reached.
  if (!croissance.gmqRecent || *croissance.gmqRecent <= 0 || cible <= indicateurs.poidsMoyen) {
    return std::nullopt;
  }
  // Rounded up to whole days: from 120 g to 350 g at 2.07 g a day is 111.1, so 112.
  return static_cast<long>(std::ceil((cible - indicateurs.poidsMoyen) / *croissance.gmqRecent));
}

std::optional<double> indiceConversion(const Json& lot, const IndicateursLot& indicateurs,
                                       const DonneesLots& donnees) {
  return indiceConversion(nombreLu(lot, "nombreInitial"), nombreLu(lot, "poidsMoyenInitial"),
                          suiviDe(lot, donnees).alimentKg, indicateurs);
}

std::optional<double> indiceConversion(double nombreInitial, double poidsMoyenInitial, double alimentKg,
                                       const IndicateursLot& indicateurs) {
  const double biomasseInitiale = nombreInitial * poidsMoyenInitial / 1000;
  // Once a batch has ended its biomass is 0: the ratio then rests on the harvested kilograms alone.
  const double production = indicateurs.biomasse + indicateurs.kgRecoltes - biomasseInitiale;
  if (alimentKg <= 0 || production <= 0) return std::nullopt;
  return arrondiCentieme(alimentKg / production);
}

std::optional<double> indiceConversion(const Json& lot, const IndicateursLot& indicateurs,
                                       const Json& distributions) {
  return indiceConversion(lot, indicateurs, DonneesLots({.distributions = &distributions}, idDuLot(lot)));
}

// Each upper bound is excluded: a fish of exactly 5 g gets 6, not 10. The rate falls as the weight
// rises.
double tauxRationnement(double poidsMoyen) {
  if (poidsMoyen < 1) return 15;
  if (poidsMoyen < 5) return 10;
  if (poidsMoyen < 20) return 6;
  if (poidsMoyen < 50) return 4;
  if (poidsMoyen < 150) return 3;
  if (poidsMoyen < 300) return 2.5;
  return 2;
}

std::string finDelaiAttente(const Json& lot, const DonneesLots& donnees, std::string_view dateReference) {
  std::string fin;
  for (const std::string& date : suiviDe(lot, donnees).finsAttente) {
    // Keeps the latest end among periods not yet over; one ending on the reference day itself
    // still counts. The result stays "" when none qualifies.
    if (date >= dateReference && date > fin) fin = date;
  }
  return fin;
}

std::string finDelaiAttente(const Json& lot, const Json& sante, std::string_view dateReference) {
  return finDelaiAttente(lot, DonneesLots({.sante = &sante}, idDuLot(lot)), dateReference);
}

std::string libelleLot(const Json* lot) {
  if (!lot || !lot->is_object()) return "Lot non retrouvé";
  const std::string nom = champTexte(*lot, "nom");
  const std::string code = champTexte(*lot, "code");
  return nom.empty() ? code : code + " · " + nom;
}

// `survie` becomes null when it has no value, so a reader can tell "unknown" from 0 %.
Json versJson(const IndicateursLot& indicateurs) {
  return {{"effectif", indicateurs.effectif},     {"morts", indicateurs.morts},
          {"recoltes", indicateurs.recoltes},     {"vendus", indicateurs.vendus},
          {"kgRecoltes", indicateurs.kgRecoltes}, {"survie", nombreOuNul(indicateurs.survie)},
          {"poidsMoyen", indicateurs.poidsMoyen}, {"datePoids", indicateurs.datePoids},
          {"biomasse", indicateurs.biomasse}};
}

Json versJson(const CroissanceLot& croissance) {
  // Stays null for a batch without samplings, as both gains then do.
  Json dernier = nullptr;
  if (croissance.dernier) {
    dernier = {{"id", croissance.dernier->id},
               {"date", croissance.dernier->date},
               {"poidsMoyen", croissance.dernier->poidsMoyen}};
  }
  return {{"dernier", dernier},
          {"gmqRecent", nombreOuNul(croissance.gmqRecent)},
          {"gmqGlobal", nombreOuNul(croissance.gmqGlobal)}};
}

}  // namespace nivoka
