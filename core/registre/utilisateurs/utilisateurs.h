#pragma once

namespace nivoka {

class TableCommandes;

// utilisateurs.lister, utilisateurs.enregistrer, utilisateurs.suspendre, utilisateurs.reactiver
void enregistrerCommandesUtilisateurs(TableCommandes& table);

}  // namespace nivoka
