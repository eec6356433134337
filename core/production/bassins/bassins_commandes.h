#pragma once

#include "stockage/json_texte.h"

namespace nivoka {

class TableCommandes;

// What the pond form starts from, as texts: an earthen pond of depth 1 m, density 2, drying 15 days.
Json modeleBassin();

// bassins.lister, bassins.volume, bassins.enregistrer, bassins.verifierSuppression, bassins.supprimer
void enregistrerCommandesBassins(TableCommandes& table);

}  // namespace nivoka
