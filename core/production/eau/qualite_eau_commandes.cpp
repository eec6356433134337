/*
 * Declares the water commands, tying each name to the arguments it accepts and the function that
 * answers it.
 */
#include "production/eau/qualite_eau_commandes.h"

#include "api/options.h"
#include "api/table_commandes.h"
#include "production/eau/qualite_eau.h"
#include "production/eau/qualite_eau_saisie.h"
#include "production/eau/qualite_eau_vue.h"

namespace nivoka {

void enregistrerCommandesQualiteEau(TableCommandes& table) {
  table.enregistrer("eau.lister", {{nombre("limite")}}, listerQualiteEau);
  table.enregistrer("eau.options", signatureOptions(), optionsQualiteEau);
  table.enregistrer("eau.historique", {{texte("bassinId")}}, historiqueEau);
  // The four text fields are fixed; the numeric ones come from `parametresEau`, so a parameter
  // added to that table is accepted here too, with its own message for an invalid value.
  std::vector<Argument> champs = {texte("bassinId"), texte("date"), texte("heure"), texte("observations")};
  for (const ParametreEau& parametre : parametresEau)
    champs.push_back(nombre(std::string(parametre.cle), mesureInvalide(parametre)));
  table.enregistrer("eau.enregistrer", {{objet("releve", std::move(champs))}}, enregistrerReleveEau);
  table.enregistrer("eau.supprimer", {{texte("id")}}, supprimerReleveEau);
}

}  // namespace nivoka
