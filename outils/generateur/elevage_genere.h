#pragma once

#include <string>
#include <vector>

#include "alea.h"
#include "decennie.h"
#include "stockage/json_texte.h"

namespace nivoka::generation {

class EcritureGeneree;

// The broodstock of the farms that run a hatchery, their spawnings over the decade, and the health
// records added around the last day (planned interventions, reminders and their follow-ups).

struct GeniteurGenere {
  std::string id;
  const Espece* espece;
  size_t ferme;
  bool femelle;
  int entree, fin;  // active from its entry to `fin`: its exit, or the last day while it is active
  bool actif;
};

struct PlanElevage {
  std::vector<GeniteurGenere> geniteurs;  // in creation order, like their cards
  Json fiches = Json::array();
  Json pontes = Json::array();  // in creation order
};

// Breeders of one species per hatchery farm, most of the old ones gone out (culled, dead, sold, lost);
// each female spawns every two to four months while active: most spawnings hatched or failed, and on
// the last day some still in incubation, overdue or due within two days.
PlanElevage planElevage(const Decennie& decennie, Alea& alea);

// A health record added to the register: the day it was entered, and the record with an empty `code`,
// given where it takes its place among the others.
struct InterventionAjoutee {
  int jour;
  Json intervention;
};

// Planned interventions (some overdue, some within 15 days, some later) and done ones with a reminder
// (some late, some within 15 days, some later, some followed up by a later done record of the same type
// on the same target), on running batches and active breeders.
std::vector<InterventionAjoutee> interventionsAjoutees(const Decennie& decennie, const PlanElevage& elevage,
                                                       Alea& alea);

void ecrireElevage(EcritureGeneree& ecriture, const PlanElevage& elevage, Bilan& bilan);

}  // namespace nivoka::generation
