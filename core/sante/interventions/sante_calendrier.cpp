/*
 * Reads one page of the health calendar together with totals that cover the whole register. SQL on
 * index_sante finds the counts and the ranks of the rows to show, and the records themselves are
 * then read from the collection by those ranks. Reminders take the page first; planned records get
 * what is left of the limit.
 */
#include "sante/interventions/sante_calendrier.h"

#include <vector>

#include "sante/interventions/interventions.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/lecture.h"

namespace nivoka {

namespace {

// A done record with a reminder up to ?1, that no later done record of its type on its target follows up
// (searched through the index on cle_suivi, realise, date).
constexpr const char* kRappels =
    " FROM index_sante r WHERE r.realise = 1 AND r.prochain_rappel > '' AND r.prochain_rappel <= ?1"
    " AND r.objet = 1 AND r.id IS NOT NULL AND NOT EXISTS (SELECT 1 FROM index_sante s"
    " WHERE s.cle_suivi = r.cle_suivi AND s.realise = 1 AND s.date > r.date AND s.objet = 1"
    " AND s.id IS NOT NULL)";

// No date bound here: a planned record whose date has passed stays listed while its status is
// unchanged.
constexpr const char* kPlanifiees = " FROM index_sante WHERE statut = ?1 AND objet = 1 AND id IS NOT NULL";

}  // namespace

PageCalendrier lireCalendrier(const Magasin& magasin, const std::string& aujourdhui, size_t limite) {
  const std::string limiteRappel = ajouterJours(aujourdhui, 15);
  const std::string cle(*cleDe("sante"));
  PageCalendrier page;

  // Adds up the 0 or 1 of each comparison, so a reminder due today is not late. total() gives 0.0
  // when no row matches, where sum() would give null.
  Lecture compte(magasin, std::string("SELECT count(*), total(r.prochain_rappel < ?2)") + kRappels);
  compte.lier(1, limiteRappel).lier(2, aujourdhui);
  if (compte.suivante()) {
    page.nombreRappels = static_cast<size_t>(compte.entier(0));
    page.nombreEnRetard = static_cast<size_t>(compte.nombre(1));
  }
  std::vector<long long> rangs;
  Lecture rappels(magasin, std::string("SELECT r.rang, r.prochain_rappel < ?2") + kRappels +
                               " ORDER BY r.prochain_rappel, r.rang LIMIT ?3");
  rappels.lier(1, limiteRappel).lier(2, aujourdhui).lierEntier(3, static_cast<long long>(limite));
  while (rappels.suivante()) {
    rangs.push_back(rappels.entier(0));
    // Filled in step with rangs, so that each flag matches the reminder read at the same position.
    page.enRetard.push_back(rappels.entier(1) != 0);
  }
  page.rappels = lireElementsAuxRangs(magasin, cle, rangs);

  Lecture comptePlanifiees(magasin, std::string("SELECT count(*)") + kPlanifiees);
  comptePlanifiees.lier(1, kPlanifie);
  page.nombrePlanifiees = static_cast<size_t>(comptePlanifiees.valeur());
  rangs.clear();
  // With a limit of 10 and 4 reminders, 6 planned records are read. The test also keeps the
  // unsigned subtraction below from wrapping.
  if (limite > page.rappels.size()) {
    Lecture planifiees(magasin, std::string("SELECT rang") + kPlanifiees + " ORDER BY date, rang LIMIT ?2");
    planifiees.lier(1, kPlanifie).lierEntier(2, static_cast<long long>(limite - page.rappels.size()));
    while (planifiees.suivante()) rangs.push_back(planifiees.entier(0));
  }
  page.planifiees = lireElementsAuxRangs(magasin, cle, rangs);
  return page;
}

}  // namespace nivoka
