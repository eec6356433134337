/*
 * Gathers the production figures the advice weighs. Spawnings, deaths and batch totals are queried
 * afresh on each call, while the per-batch means go through two memoised calculations, one for
 * running batches and one for closed ones, each tied to the registers it rests on. The two
 * conversion means are then merged into one. Merging loses nothing, because a mean is held as a
 * count and a whole number of hundredths.
 */
#include "pilotage/conseiller/resume_production.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "production/indicateurs/donnees_lots.h"
#include "production/indicateurs/indicateurs.h"
#include "production/indicateurs/suivi_lots.h"
#include "production/lots/lots.h"
#include "production/lots/lots_index.h"
#include "stockage/calculs_en_cache.h"
#include "stockage/cles.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"

namespace nivoka {

namespace {

// Both means come out of the same pass over the running batches, so they are kept and recalculated
// together.
struct FiguresLots {
  Moyenne croissance;
  Moyenne conversion;
};

// The recent growth and the feed conversion of the running batches, computed by the batch figures' own
// rules from the per-batch summary.
FiguresLots figuresDesLotsEnCours(const Magasin& magasin) {
  const std::vector<LotLu> lots = lireLots(magasin, true);
  std::vector<std::string> ids;
  ids.reserve(lots.size());
  for (const LotLu& lot : lots) ids.push_back(lot.id);
  // The records are loaded once for the whole list of ids, before the loop, and every batch then
  // draws on the same data.
  const DonneesLots donnees = DonneesLots::lire(magasin, &ids);
  FiguresLots figures;
  for (const LotLu& lu : lots) {
    const Json lot = lu.figures();
    const IndicateursLot indicateurs = indicateursLot(lot, donnees);
    // A ratio or a gain that can't be worked out is skipped rather than added as zero, which would
    // pull the mean down. A batch may thus count in one mean and not in the other.
    if (auto indice = indiceConversion(lot, indicateurs, donnees)) figures.conversion.ajouter(*indice);
    if (auto gain = croissanceLot(lot, donnees).gmqRecent) figures.croissance.ajouter(*gain);
  }
  return figures;
}

// The ratios of the batches no longer running, from their stocking and their summary row, without their
// records: such a batch holds no fish, so the batch figures give it no biomass and its ratio rests on its
// feed, its harvested kilograms and its stocking alone.
Moyenne conversionsDesLotsClos(const Magasin& magasin) {
  // Must come before the query, which joins the summary table this call refreshes.
  mettreSuiviAJour(magasin);
  Lecture lecture(
      magasin,
      "SELECT i.nombre_initial, i.poids_initial, s.aliment_kg, s.kg_recoltes FROM index_lots i"
      " JOIN suivi_lots s ON s.lot_id = i.id WHERE i.a_nom = 1 AND i.statut <> ?1 AND s.aliment_kg > 0");
  lecture.lier(1, kLotEnCours);
  Moyenne conversions;
  while (lecture.suivante()) {
    // Only the harvested kilograms are filled in; the other figures keep their defaults. The
    // column numbers follow the SELECT: 0 and 1 for the stocking, 2 for the feed, 3 for the
    // harvest.
    IndicateursLot indicateurs;
    indicateurs.kgRecoltes = lecture.nombre(3);
    const auto indice =
        indiceConversion(lecture.nombre(0), lecture.nombre(1), lecture.nombre(2), indicateurs);
    if (indice) conversions.ajouter(*indice);
  }
  return conversions;
}

// The result is dereferenced without a check, so the name must be one that cleDe knows; the
// callers here pass literals.
std::string_view cle(std::string_view collection) { return *cleDe(collection); }

// When the index gives no answer, the register is treated as readable.
bool illisible(const Magasin& magasin, std::string_view collection) {
  return magasin.illisibleSelonIndex(cle(collection)).value_or(false);
}

double totalLu(const Magasin& magasin, const char* sql) { return Lecture(magasin, sql).valeur(); }

}  // namespace

// Rounding is needed because a figure such as 2.3 times 100 falls just under 230 in binary;
// truncating would store 229.
void Moyenne::ajouter(double auCentieme) {
  ++nombre_;
  centiemes_ += std::llround(auCentieme * 100);
}

// Adds counts and sums rather than averaging two means, so each figure keeps the same weight
// whichever side it came from.
void Moyenne::ajouter(const Moyenne& autre) {
  nombre_ += autre.nombre_;
  centiemes_ += autre.centiemes_;
}

double Moyenne::valeur() const {
  if (nombre_ == 0) return 0;
  return static_cast<double>(centiemes_) / 100 / static_cast<double>(nombre_);
}

// Multiplies the threshold instead of dividing the sum: with 2.2 and five figures, the sum must
// exceed 1100 hundredths. A mean equal to the threshold is not above it.
bool Moyenne::depasse(double seuil) const {
  return nombre_ > 0 && centiemes_ > std::llround(seuil * 100) * static_cast<long long>(nombre_);
}

// Spawnings and deaths are read before the batches are tested, so they survive the early return on
// an unreadable batch register, while the batch totals and both means stay empty.
ResumeProduction lireResumeProduction(const Magasin& magasin) {
  ResumeProduction resume;
  if (!illisible(magasin, "reproduction")) {
    Lecture pontes(magasin,
                   "SELECT nb_oeufs, nb_larves FROM index_reproduction WHERE objet = 1 AND id IS NOT NULL"
                   " AND issue <> 'En attente' AND nb_oeufs > 0 ORDER BY rang");
    while (pontes.suivante()) {
      ++resume.pontes;
      resume.oeufs += pontes.nombre(0);
      resume.larves += pontes.nombre(1);
    }
  }
  if (!illisible(magasin, "sante")) resume.morts = totalLu(magasin, "SELECT morts_tous FROM sante_totaux");
  if (lotsIllisibles(magasin)) return resume;
  resume.lots = static_cast<long long>(totalLu(magasin, "SELECT nombre FROM lots_totaux"));
  resume.empoissonnes = totalLu(magasin, "SELECT stockes FROM lots_totaux");

  // A closed batch holds no fish: its ratio rests on its feed, its harvested kilograms and its stocking.
  static constexpr std::array<std::string_view, 3> kClos = {*cleDe("lots"), *cleDe("distributions"),
                                                            *cleDe("production")};
  // Running batches also depend on deaths, samplings and sales. A register missing from this list
  // could be written without the kept figures being recalculated.
  static constexpr std::array<std::string_view, 6> kEnCours = {
      *cleDe("lots"),          *cleDe("sante"),      *cleDe("echantillonnages"),
      *cleDe("distributions"), *cleDe("production"), *cleDe("ventes")};
  const auto clos = calculMemorise<Moyenne>(magasin, "conseiller.lots-clos", kClos,
                                            [&] { return conversionsDesLotsClos(magasin); });
  const auto enCours = calculMemorise<FiguresLots>(magasin, "conseiller.lots-en-cours", kEnCours,
                                                   [&] { return figuresDesLotsEnCours(magasin); });
  resume.croissance = enCours->croissance;
  // The kept mean is copied first and the running batches are added to the copy, so the kept value
  // does not grow from one call to the next.
  resume.conversion = *clos;
  resume.conversion.ajouter(enCours->conversion);
  return resume;
}

}  // namespace nivoka
