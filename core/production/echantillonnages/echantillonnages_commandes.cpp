/*
 * Binds each echantillonnages command name to the function that answers it, together with the
 * names and kinds of the arguments it takes. The list, the form's options and the curve are
 * answered by the view functions; preview, recording and deletion by the entry functions. Nothing
 * is read or written while registering.
 */
#include "production/echantillonnages/echantillonnages_commandes.h"

#include "api/options.h"
#include "api/table_commandes.h"
#include "production/echantillonnages/echantillonnages_saisie.h"
#include "production/echantillonnages/echantillonnages_vue.h"

namespace nivoka {

void enregistrerCommandesEchantillonnages(TableCommandes& table) {
  table.enregistrer("echantillonnages.lister", {{texte("recherche"), nombre("limite")}},
                    listerEchantillonnages);
  table.enregistrer("echantillonnages.options", signatureOptions(), optionsEchantillonnages);
  table.enregistrer("echantillonnages.courbe", {{texte("lotId")}}, courbeEchantillonnages);
  table.enregistrer("echantillonnages.apercu", {{nombre("nbPeses"), nombre("poidsTotal"), texte("lotId")}},
                    apercuEchantillonnage);
  // The fields travel inside one object, which enregistrerEchantillonnage unwraps; the figures may
  // be typed text such as "8,5".
  table.enregistrer(
      "echantillonnages.enregistrer",
      {{objet("echantillonnage", {texte("lotId"), texte("date"), nombre("nbPeses"), nombre("poidsTotal"),
                                  nombre("tailleMoyenne"), texte("observations")})}},
      enregistrerEchantillonnage);
  table.enregistrer("echantillonnages.supprimer", {{texte("id")}}, supprimerEchantillonnage);
}

}  // namespace nivoka
