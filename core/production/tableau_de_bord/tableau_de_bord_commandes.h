#pragma once

namespace nivoka {

class TableCommandes;

// tableauDeBord.lire
void enregistrerCommandesTableauDeBord(TableCommandes& table);

}  // namespace nivoka
