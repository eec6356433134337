#pragma once

#include <array>
#include <string>
#include <string_view>

#include "stockage/json_texte.h"

namespace nivoka {

// The batch record (`Lot`, collection `lots`) as the rules of ponds and batches read it.

inline constexpr std::string_view kLotEnCours = "En cours";
inline constexpr const char* kLotsIllisibles =
    "La liste enregistrée des lots est illisible : elle n’est pas modifiée.";
// Every failed write of the batch collection says this; nothing was changed.
inline constexpr const char* kEchecSauvegardeLots = "Erreur : impossible de sauvegarder.";

// How a running batch may be closed here; a normal harvest closes it through the harvests.
inline constexpr std::array<std::string_view, 2> kIssuesCloture = {"Perdu", "Récolté"};

bool estEnCours(const Json& lot);

// Its moves between ponds, oldest first; an empty list when the field is missing or not a list.
const Json& transfertsDe(const Json& lot);

// The pond of the stocking: the `deBassinId` of the first transfer, else the current `bassinId`.
std::string bassinInitial(const Json& lot);

// The date the batch last entered its current pond: the last transfer's date, else the stocking date.
std::string dateEntreeBassinActuel(const Json& lot);

}  // namespace nivoka
