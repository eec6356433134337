#pragma once

namespace nivoka {

class TableCommandes;

// logistique.lister, logistique.enregistrer, logistique.supprimer
void enregistrerCommandesLogistique(TableCommandes& table);

}  // namespace nivoka
