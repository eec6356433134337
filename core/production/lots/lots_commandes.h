#pragma once

namespace nivoka {

class TableCommandes;

// lots.lister, lots.fiche, lots.biomasseDepart, lots.enregistrer, lots.destinations, lots.transferer,
// lots.cloturer, lots.supprimer
void enregistrerCommandesLots(TableCommandes& table);

}  // namespace nivoka
