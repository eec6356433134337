#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nivoka {

class Magasin;
struct SuiviLot;

// A summary row per batch of what other modules recorded about it (deaths, fish taken out, feed, the
// two latest weighings, the latest withdrawal end), so that a screen showing thousands of batches reads
// one row each. Derived from the derived tables of the five registers, whose triggers mark a batch
// stale whenever one of its records is written; stale rows are computed again, with the same code as the
// batch figures, before they are read.

// The SQL that creates the summary and the triggers of one register's derived table.
std::string sqlSuiviDepuis(std::string_view table);
std::string sqlSuiviSante();
std::string sqlSuiviEchantillonnages();
std::string sqlSuiviDistributions();
std::string sqlSuiviProduction();
std::string sqlSuiviVentes();

// Computes the stale rows again. Throws when the engine refuses (the command is then rolled back).
void mettreSuiviAJour(const Magasin& magasin);

// The summary of those batches (all when `lots` is null), as the batch figures read it: the two
// latest weighings only, the latest withdrawal end only.
void lireSuivi(const Magasin& magasin, const std::vector<std::string>* lots,
               const std::function<void(std::string_view lotId, SuiviLot&&)>& recevoir);

}  // namespace nivoka
