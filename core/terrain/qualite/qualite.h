#pragma once

namespace nivoka {

class TableCommandes;

// qualite.lister, qualite.enregistrer, qualite.supprimer
void enregistrerCommandesQualite(TableCommandes& table);

}  // namespace nivoka
