#pragma once

namespace nivoka {

class TableCommandes;

// formations.lister, formations.enregistrer, formations.supprimer
void enregistrerCommandesFormations(TableCommandes& table);

}  // namespace nivoka
