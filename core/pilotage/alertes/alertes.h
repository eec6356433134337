#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "api/priorites.h"
#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;

// The alert engine: the points needing attention that the registers show at one date (water out of
// range, abnormal deaths, reminders, overstocking, growth, hatchings, stock, feed, unpaid invoices,
// maintenance, backups). Never stored: computed again from the stored records at each call.

struct Alerte {
  std::string id;        // rule prefix, and for per-object rules the object's id ("eau-{pond id}")
  std::string priorite;  // kUrgent, kAttention or kInformation (api/priorites.h)
  std::string domaine;   // "Qualité de l’eau", "Santé", "Bassins"…
  std::string titre;
  std::string detail;
  std::string module;  // id of the module that deals with it
};

// Every alert at that date (YYYY-MM-DD, the local today for the screens), sorted by priority; alerts of
// one priority keep the order of the rules that raised them. Only reads.
std::vector<Alerte> calculerAlertes(const Magasin& magasin, std::string_view aujourdhui);

// How many alerts are not "Information" (the sidebar badge), without building the others.
size_t nombreAlertesASuivre(const Magasin& magasin, std::string_view aujourdhui);

// {id, priorite, domaine, titre, detail, module}, as the screens receive it.
Json versJson(const Alerte& alerte);

}  // namespace nivoka
