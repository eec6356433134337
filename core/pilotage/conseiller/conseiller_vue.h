#pragma once

namespace nivoka {

class TableCommandes;

// conseiller.lire: the advice of the smart advisor with what its screen shows around it (figures per
// priority, records analysed, the sources read and the unreadable ones). Only reads.
void enregistrerCommandesConseiller(TableCommandes& table);

}  // namespace nivoka
