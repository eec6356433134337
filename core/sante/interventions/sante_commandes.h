#pragma once

namespace nivoka {

class TableCommandes;

// sante.lire, sante.enregistrer, sante.realiser, sante.supprimer
void enregistrerCommandesSante(TableCommandes& table);

}  // namespace nivoka
