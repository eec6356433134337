#pragma once

#include <string>

#include "stockage/horloge.h"
#include "stockage/json_texte.h"

namespace nivoka {

// French number text: grouping with the narrow no-break space, decimal comma, at most `decimales`
// fraction digits, no trailing zeros, half away from zero on the number's shortest decimal writing.
// Absent or empty counts as 0; a value that is not a number shows "—".
std::string formatNombre(const Json& valeur, int decimales = 2);

// Whole FCFA followed by " FCFA".
std::string formatMontant(const Json& valeur);

// DD/MM/YYYY for YYYY-MM-DD; any other non-empty text unchanged; empty or absent "—".
std::string formatDateFr(const Json& date);

// "4 mars 2025 à 09:15", local time.
std::string formatDateHeureFr(Instant instant);

}  // namespace nivoka
