#pragma once

namespace nivoka {

class TableCommandes;

// echantillonnages.lister, echantillonnages.courbe, echantillonnages.apercu, echantillonnages.enregistrer,
// echantillonnages.supprimer
void enregistrerCommandesEchantillonnages(TableCommandes& table);

}  // namespace nivoka
