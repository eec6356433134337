#pragma once

namespace nivoka {

class TableCommandes;

// geniteurs.lire, geniteurs.fiche, geniteurs.enregistrer, geniteurs.sortie, geniteurs.reintegrer,
// geniteurs.supprimer
void enregistrerCommandesGeniteurs(TableCommandes& table);

}  // namespace nivoka
