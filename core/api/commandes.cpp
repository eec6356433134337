#include "api/commandes.h"

#include "registre/structure.h"

namespace nivoka {

void enregistrerToutesLesCommandes(TableCommandes& table) { enregistrerCommandesStructure(table); }

}  // namespace nivoka
