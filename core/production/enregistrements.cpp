#include "production/enregistrements.h"

#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

bool aUnNom(const Json& enregistrement) {
  auto nom = enregistrement.find("nom");
  return nom != enregistrement.end() && nom->is_string();
}

template <class J>
J* chercher(J& lignes, std::string_view id) {
  J* trouve = trouverParId(lignes, id);
  return trouve && aUnNom(*trouve) ? trouve : nullptr;
}

}  // namespace

EnregistrementsLus lireEnregistrements(const Magasin& magasin, std::string_view collection) {
  Lignes lues = lireElements(magasin, *cleDe(collection));
  EnregistrementsLus resultat;
  resultat.illisible = lues.erreur;
  for (const Json& ligne : lues.lignes) {
    if (aUnNom(ligne)) resultat.utilises.push_back(ligne);
  }
  resultat.lignes = std::move(lues.lignes);
  return resultat;
}

Json* enregistrementParId(Json& lignes, std::string_view id) { return chercher(lignes, id); }
const Json* enregistrementParId(const Json& lignes, std::string_view id) { return chercher(lignes, id); }

Json choixFermes(const Json& fermes, std::string_view premierChoix) {
  Json choix = Json::array({{{"valeur", ""}, {"libelle", premierChoix}}});
  for (const Json& ferme : fermes) {
    choix.push_back({{"valeur", texteAffiche(ferme, "id")},
                     {"libelle", texteAffiche(ferme, "code") + " · " + texteAffiche(ferme, "nom")}});
  }
  return choix;
}

}  // namespace nivoka
