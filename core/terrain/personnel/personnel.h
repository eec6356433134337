#pragma once

namespace nivoka {

class TableCommandes;

// personnel.lister, personnel.enregistrer, personnel.enregistrerPresence, personnel.supprimerPresence
void enregistrerCommandesPersonnel(TableCommandes& table);

}  // namespace nivoka
