#pragma once

#include <string>

#include "api/resultat.h"
#include "rapports/fichier_rapport.h"
#include "rapports/tableau.h"
#include "stockage/horloge.h"

namespace nivoka {

// The largest PDF the host stores.
inline constexpr std::int64_t kOctetsMaxPdf = 15'000'000;

// `rapportPdf`: the report as landscape A4 pages into `ecrire`, the footer dated `debut` (local time).
// The layout runs first over every row, so that a row too tall for a page is refused before a byte is
// written; then each page is drawn as the file reaches it. Past `tailleMax` bytes the writing stops and
// `tropVolumineux` is the refusal.
Resultat<FichierEcrit> ecrireRapportPdf(const Tableau& tableau, Instant debut, const EcrireOctets& ecrire,
                                        Progression* progression, std::int64_t tailleMax = kOctetsMaxPdf,
                                        const std::string& tropVolumineux = "");

// "03/01/2026 21:45:12": the export's date and time in the footer.
std::string dateHeureCourteFr(Instant instant);

}  // namespace nivoka
