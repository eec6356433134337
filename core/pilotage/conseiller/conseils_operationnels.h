#pragma once

#include <optional>
#include <vector>

#include "pilotage/conseiller/conseil.h"
#include "stockage/json_texte.h"

namespace nivoka {

// The rows of the quality checks, deliveries and processing batches, as lireLignes reads them (every
// object, with or without an id; an unreadable register gives none).
struct RegistresOperationnels {
  Json qualite = Json::array();
  Json logistique = Json::array();
  Json transformation = Json::array();
};

// A quantity of a processing batch: a finite JSON number, or a non-blank text that reads as a number once
// every blank is taken out and the first comma made the decimal point ("1 000,5" is 1000.5). Anything
// else is no quantity ("", "abc", "Infinity", "1e999", a boolean).
std::optional<double> quantiteOperationnelle(const Json& valeur);

// The rules over those registers, in their order: non-conforming checks, checks to verify, planned
// deliveries, deliveries on the way, processing batches under way, outputs above their input, mean yield.
// Statuses and verdicts are compared trimmed and lower-cased.
std::vector<Conseil> conseilsOperationnels(const RegistresOperationnels& registres);

}  // namespace nivoka
