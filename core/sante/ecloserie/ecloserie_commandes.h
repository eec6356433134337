#pragma once

namespace nivoka {

class TableCommandes;

// reproduction.lire, reproduction.calculs, reproduction.enregistrer, reproduction.eclosion,
// reproduction.mettreEnLot, reproduction.supprimer
void enregistrerCommandesEcloserie(TableCommandes& table);

}  // namespace nivoka
