#pragma once

namespace nivoka {

class TableCommandes;

// production.lister, production.apercu, production.enregistrer, production.supprimer,
// production.entrerEnStock
void enregistrerCommandesRecoltes(TableCommandes& table);

}  // namespace nivoka
