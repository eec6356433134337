/*
 * Binds each broodstock command name to its handler and to the signature of its arguments, in the
 * table the caller passes. The handlers live in the view, card and data-entry units; nothing but
 * registration happens here.
 */
#include "sante/geniteurs/geniteurs_commandes.h"

#include "api/options.h"
#include "api/table_commandes.h"
#include "sante/geniteurs/geniteurs_fiche.h"
#include "sante/geniteurs/geniteurs_saisie.h"
#include "sante/geniteurs/geniteurs_vue.h"

namespace nivoka {

void enregistrerCommandesGeniteurs(TableCommandes& table) {
  table.enregistrer("geniteurs.lire",
                    {{texte("recherche"), texte("espece"), texte("statut"), nombre("limite")}},
                    lireGeniteurs);
  table.enregistrer("geniteurs.options", signatureOptions({texte("champ")}), optionsGeniteurs);
  table.enregistrer("geniteurs.fiche", {{texte("id")}}, ficheGeniteur);
  // This signature is built beside its handler, so the form's field list stays close to the checks
  // that read those fields.
  table.enregistrer("geniteurs.enregistrer", argumentsEnregistrerGeniteur(), enregistrerGeniteur);
  table.enregistrer("geniteurs.sortie", {{texte("id"), texte("motif"), texte("date"), texte("precisions")}},
                    sortieGeniteur);
  table.enregistrer("geniteurs.reintegrer", {{texte("id")}}, reintegrerGeniteur);
  table.enregistrer("geniteurs.supprimer", {{texte("id"), booleen("confirme")}}, supprimerGeniteur);
}

}  // namespace nivoka
