#pragma once

namespace nivoka {

class TableCommandes;

// fermes.lister, fermes.enregistrer, fermes.supprimer
void enregistrerCommandesFermes(TableCommandes& table);

}  // namespace nivoka
