/*
 * Derives the expected hatching date, the state of a spawning and the hatching and larval survival
 * rates from spawning records. rendements adds up the counts, and the two text functions divide
 * those sums, so a large spawning weighs more than a small one.
 */
#include "sante/ecloserie/ecloserie.h"

#include "production/references/references.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/saisie.h"

namespace nivoka {

std::string dateEclosionPrevue(std::string_view datePonte, const Json& espece) {
  return ajouterJours(datePonte, especeDe(espece).dureeIncubationJours);
}

bool estEclose(const Json& ponte) {
  const std::string issue = champTexte(ponte, "issue");
  return issue == kEclosionReussie || issue == kEclosionFaible;
}

bool aUnLot(const Json& ponte) { return !champTexte(ponte, "lotId").empty(); }

// A hatched spawning stays open until it has a lot; a failed one is finished without.
bool estTerminee(const Json& ponte) { return champTexte(ponte, "issue") == kEchec || aUnLot(ponte); }

Rendements rendements(const Json& pontes) {
  Rendements r;
  for (const Json& ponte : pontes) {
    const double oeufs = nombreLu(ponte, "nbOeufs");
    const double larves = nombreLu(ponte, "nbLarves");
    // A failed spawning counts here: its eggs lower the rate. Pending ones stay out.
    if (champTexte(ponte, "issue") != kEnAttente && oeufs > 0) {
      r.oeufs += oeufs;
      r.larvesEcloses += larves;
    }
    if (aUnLot(ponte) && larves > 0) {
      r.larvesMisesEnLot += larves;
      r.alevins += nombreLu(ponte, "nbAlevins");
    }
  }
  return r;
}

std::string texteTauxEclosion(const Rendements& r) {
  // No eggs counted gives a dash and avoids a division by zero.
  if (r.oeufs <= 0) return "—";
  return formatNombre(r.larvesEcloses / r.oeufs * 100, 0) + " %";
}

std::string texteSurvieLarvaire(const Rendements& r) {
  if (r.larvesMisesEnLot <= 0) return "survie larvaire non calculée";
  return "survie larvaire " + formatNombre(r.alevins / r.larvesMisesEnLot * 100, 0) + " %";
}

}  // namespace nivoka
