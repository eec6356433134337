/*
 * Binds the seven hatchery commands to their handlers and declares the name and kind of each
 * argument. A spawning passes through `enregistrer`, then `eclosion`, then `mettreEnLot`, and the
 * handlers enforce that order, not this table.
 */
#include "sante/ecloserie/ecloserie_commandes.h"

#include "api/options.h"
#include "api/table_commandes.h"
#include "sante/ecloserie/ecloserie_lot.h"
#include "sante/ecloserie/ecloserie_saisie.h"
#include "sante/ecloserie/ecloserie_vue.h"

namespace nivoka {

void enregistrerCommandesEcloserie(TableCommandes& table) {
  table.enregistrer("reproduction.lire", {{texte("filtre"), nombre("limite")}}, lireEcloserie);
  table.enregistrer("reproduction.options", signatureOptions(), optionsEcloserie);
  table.enregistrer("reproduction.calculs",
                    {{texte("femelleId"), texte("datePonte"), texte("ponteId"), texte("issue"),
                      nombre("nbLarves"), nombre("nbAlevins")}},
                    calculsEcloserie);
  table.enregistrer(
      "reproduction.enregistrer",
      {{objet("ponte", {texte("femelleId"), texte("maleId"), texte("methode"), texte("datePonte"),
                        nombre("nbOeufs"), nombre("poidsOeufs"), texte("observations")})}},
      enregistrerPonte);
  // The hatching fields sit beside `id`, not in a nested object as for `ponte` and `lot`, because
  // enregistrerEclosion reads them straight from the arguments.
  table.enregistrer("reproduction.eclosion",
                    {{texte("id"), texte("dateEclosion"), texte("issue"), nombre("nbLarves")}},
                    enregistrerEclosion);
  table.enregistrer("reproduction.mettreEnLot",
                    {{texte("id"), objet("lot", {texte("nom"), texte("date"), nombre("nombre"),
                                                 nombre("poidsMoyen"), texte("stade"), texte("bassinId")})}},
                    mettreEnLot);
  // `confirme` makes this a two-step command: without it the handler replies with a question and
  // deletes nothing.
  table.enregistrer("reproduction.supprimer", {{texte("id"), booleen("confirme")}}, supprimerPonte);
}

}  // namespace nivoka
