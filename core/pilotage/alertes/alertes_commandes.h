#pragma once

namespace nivoka {

class TableCommandes;

// alertes.lire (the alerts screen), alertes.nombre (the sidebar badge)
void enregistrerCommandesAlertes(TableCommandes& table);

}  // namespace nivoka
