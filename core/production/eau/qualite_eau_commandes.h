#pragma once

namespace nivoka {

class TableCommandes;

// eau.lister, eau.historique, eau.enregistrer, eau.supprimer
void enregistrerCommandesQualiteEau(TableCommandes& table);

}  // namespace nivoka
