#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "api/resultat.h"
#include "rapports/fichier_rapport.h"
#include "rapports/tableau.h"

namespace nivoka {

// The largest CSV the host stores.
inline constexpr std::int64_t kOctetsMaxCsv = 8'000'000;

// One cell (`celluleCsv`): its text (texteCellule); a text whose first character after any white space
// or control characters is "=", "+", "-" or "@" gets an apostrophe in front, so that a spreadsheet never
// reads it as a formula (numbers are not guarded); quotation marks doubled; the whole quoted.
std::string celluleCsv(const Cellule& cellule);

// `exportCsv`: the byte-order mark, the heading line, then one line per row, ";" between the cells, CR
// LF between the lines and none after the last. The size is counted over every row first: past
// `tailleMax` bytes nothing is written and `tropVolumineux` is the refusal.
Resultat<FichierEcrit> ecrireRapportCsv(const std::vector<std::string>& colonnes, const SourceLignes& lignes,
                                        const EcrireOctets& ecrire, Progression* progression,
                                        std::int64_t tailleMax = kOctetsMaxCsv,
                                        const std::string& tropVolumineux = "");

}  // namespace nivoka
