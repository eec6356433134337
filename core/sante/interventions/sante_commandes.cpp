/*
 * Binds the health command names to their handlers in the given table, so that a call by name
 * reaches the right function; commands that take arguments are registered with their signature,
 * and sante.choix goes in without one.
 */
#include "sante/interventions/sante_commandes.h"

#include "api/options.h"
#include "api/table_commandes.h"
#include "sante/interventions/sante_actions.h"
#include "sante/interventions/sante_saisie.h"
#include "sante/interventions/sante_vue.h"

namespace nivoka {

void enregistrerCommandesSante(TableCommandes& table) {
  table.enregistrer("sante.lire",
                    {{texte("recherche"), texte("type"), nombre("limite"), nombre("limiteCalendrier")}},
                    lireSante);
  table.enregistrer("sante.choix", choixSante);
  table.enregistrer("sante.options", signatureOptions(), optionsSante);
  table.enregistrer("sante.enregistrer", argumentsEnregistrerIntervention(), enregistrerIntervention);
  table.enregistrer("sante.realiser", {{texte("id")}}, realiserIntervention);
  table.enregistrer("sante.supprimer", {{texte("id")}}, supprimerIntervention);
}

}  // namespace nivoka
