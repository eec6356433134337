#pragma once

#include <string>
#include <vector>

#include "stockage/json_texte.h"

namespace nivoka {

// A piece of advice: a finding and the action proposed, computed from the registers at each call and
// never stored.
struct Conseil {
  std::string id;        // the rule's key, or "alerte-{alert id}"
  std::string priorite;  // kUrgent, kAttention or kInformation
  std::string domaine;
  std::string titre;
  std::string explication;     // the finding
  std::string recommandation;  // the action proposed
};

// Sorted by priority rank; pieces of one priority keep the order in which their rules produced them.
void trierParPriorite(std::vector<Conseil>& conseils);

// {id, priorite, domaine, titre, explication, recommandation}, as the screen receives it.
Json versJson(const Conseil& conseil);

}  // namespace nivoka
