#include "sante/geniteurs/geniteurs_commandes.h"

#include "api/table_commandes.h"
#include "sante/geniteurs/geniteurs_fiche.h"
#include "sante/geniteurs/geniteurs_saisie.h"
#include "sante/geniteurs/geniteurs_vue.h"

namespace nivoka {

void enregistrerCommandesGeniteurs(TableCommandes& table) {
  table.enregistrer("geniteurs.lire", lireGeniteurs);
  table.enregistrer("geniteurs.options", optionsGeniteurs);
  table.enregistrer("geniteurs.fiche", ficheGeniteur);
  table.enregistrer("geniteurs.enregistrer", enregistrerGeniteur);
  table.enregistrer("geniteurs.sortie", sortieGeniteur);
  table.enregistrer("geniteurs.reintegrer", reintegrerGeniteur);
  table.enregistrer("geniteurs.supprimer", supprimerGeniteur);
}

}  // namespace nivoka
