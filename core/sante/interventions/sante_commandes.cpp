#include "sante/interventions/sante_commandes.h"

#include "api/table_commandes.h"
#include "sante/interventions/sante_actions.h"
#include "sante/interventions/sante_saisie.h"
#include "sante/interventions/sante_vue.h"

namespace nivoka {

void enregistrerCommandesSante(TableCommandes& table) {
  table.enregistrer("sante.lire", lireSante);
  table.enregistrer("sante.choix", choixSante);
  table.enregistrer("sante.options", optionsSante);
  table.enregistrer("sante.enregistrer", enregistrerIntervention);
  table.enregistrer("sante.realiser", realiserIntervention);
  table.enregistrer("sante.supprimer", supprimerIntervention);
}

}  // namespace nivoka
