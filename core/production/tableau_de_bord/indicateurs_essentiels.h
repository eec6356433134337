#pragma once

#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;

// What the dashboard says of the registry and the production, as lists of cards {libelle, valeur, detail}.
struct IndicateursEssentiels {
  Json cartes = Json::array();   // the six of "Indicateurs essentiels"
  Json especes = Json::array();  // "Effectifs par espèce": one per species of the running batches
};

// From the farmers and farms as lireCollection reads them, the ponds' and batches' derived rows, the running
// batches' figures (indicateursLot) and the harvest totals the derived tables keep.
IndicateursEssentiels indicateursEssentiels(const Magasin& magasin, const Json& pisciculteurs,
                                            const Json& fermes);

}  // namespace nivoka
