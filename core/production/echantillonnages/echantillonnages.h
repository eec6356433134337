#pragma once

#include <string>

#include "stockage/json_texte.h"

namespace nivoka {

// The sampling record (`Echantillonnage`, collection `echantillonnages`): a control weighing of a batch
// that gives its mean weight on that date. Created and deleted, never edited; at most one per batch and
// date.

inline constexpr const char* kEchantillonnagesIllisibles =
    "La liste enregistrée des échantillonnages est illisible : elle n’est pas modifiée.";
inline constexpr const char* kEchecSauvegardeEchantillonnage = "Erreur : impossible de sauvegarder.";

// "Supprimer l’échantillonnage ECH-0003 du 12/02/2024 (41,7 g) ?"
std::string questionSuppressionEchantillonnage(const Json& echantillonnage);

}  // namespace nivoka
