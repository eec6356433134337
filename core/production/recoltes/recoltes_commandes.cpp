/*
 * Binds each harvest command name to its handler, with the arguments the command takes where it
 * has some.
 */
#include "production/recoltes/recoltes_commandes.h"

#include "api/options.h"
#include "api/table_commandes.h"
#include "production/recoltes/recoltes_saisie.h"
#include "production/recoltes/recoltes_stock.h"
#include "production/recoltes/recoltes_vue.h"

namespace nivoka {

void enregistrerCommandesRecoltes(TableCommandes& table) {
  table.enregistrer("production.lister", {{texte("recherche"), nombre("limite")}}, listerRecoltes);
  table.enregistrer("production.choix", choixRecoltes);
  table.enregistrer("production.options",
                    signatureOptions({texte("champ"), texte("pisciculteurId"), texte("fermeId")}),
                    optionsRecoltes);
  table.enregistrer("production.apercu",
                    {{texte("typePeche"), texte("lotId"), texte("produit"), texte("dateProduction")}},
                    apercuRecolte);
  // The signature comes from the same file as the save's checks, because the two share their
  // refusal messages: a field added to the form has to be added in both places there.
  table.enregistrer("production.enregistrer", argumentsEnregistrerRecolte(), enregistrerRecolte);
  table.enregistrer("production.supprimer", {{texte("id")}}, supprimerRecolte);
  table.enregistrer("production.entrerEnStock", {{texte("id")}}, entrerRecolteEnStock);
}

}  // namespace nivoka
