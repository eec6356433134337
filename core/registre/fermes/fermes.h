#pragma once

namespace nivoka {

class TableCommandes;

// fermes.lister, fermes.choix (the form's farmers and defaults), fermes.enregistrer, fermes.supprimer
void enregistrerCommandesFermes(TableCommandes& table);

}  // namespace nivoka
