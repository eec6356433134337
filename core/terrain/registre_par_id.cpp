/*
 * Creates, replaces and deletes records in a stored list, and registers the three commands that a
 * register screen needs. Each operation reads the list afresh, changes its elements in memory and
 * hands the whole list to ecrireListeTenue, so nothing is kept between calls. The RegistreParId
 * descriptor supplies the key, the record test, the insertion side and the messages, which lets
 * one body serve several modules.
 */
#include "terrain/registre_par_id.h"

#include "api/table_commandes.h"
#include "stockage/identifiants.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

constexpr const char* kIntrouvable = "Cet enregistrement n'existe plus : rien n'a été modifié.";

}  // namespace

ListeTenue lireRegistre(const Magasin& magasin, const RegistreParId& registre) {
  return lireListeTenue(magasin, registre.cle, registre.lisible);
}

Json enregistrerParId(Contexte& contexte, const RegistreParId& registre, std::string_view id,
                      const std::function<Json(const std::string& id)>& construire) {
  ListeTenue liste = lireRegistre(contexte.magasin, registre);
  if (id.empty()) {
    // The identifier is generated before the record is built, because the caller's builder writes
    // it into the record.
    Json fiche = construire(nouvelIdentifiant());
    if (registre.nouveauxEnTete) {
      liste.elements.insert(liste.elements.begin(), std::move(fiche));
    } else {
      liste.elements.push_back(std::move(fiche));
    }
    return ecrireListeTenue(contexte, registre.cle, liste, registre.cree, registre.echecEcriture);
  }
  // The pointer leads into the list itself, so assigning through it replaces the record at its
  // current position. The list must not grow or shrink between the two.
  Json* fiche = liste.trouver("id", id);
  // An unreadable list gets the failure text, since saying that the record no longer exists would
  // be unfounded.
  if (!fiche) return refus(liste.illisible ? std::string(registre.echecEcriture) : kIntrouvable);
  *fiche = construire(std::string(id));
  return ecrireListeTenue(contexte, registre.cle, liste, registre.modifie, registre.echecEcriture);
}

Json supprimerParId(Contexte& contexte, const RegistreParId& registre, std::string_view id) {
  ListeTenue liste = lireRegistre(contexte.magasin, registre);
  // The rank is a position in `elements`, where skipped elements count too: rank 2 erases the
  // third element, whether or not the first two are readable.
  const auto rang = liste.rang("id", id);
  if (!rang) return refus(liste.illisible ? std::string(registre.echecSuppression) : kIntrouvable);
  liste.elements.erase(liste.elements.begin() + static_cast<std::ptrdiff_t>(*rang));
  return ecrireListeTenue(contexte, registre.cle, liste, registre.supprime, registre.echecSuppression);
}

void enregistrerCommandesRegistre(TableCommandes& table, std::string_view module,
                                  const RegistreParId& registre, Gestionnaire lister,
                                  const FormulaireRegistre& formulaire, Gestionnaire enregistrer) {
  const std::string prefixe(module);
  const std::string illisible(formulaire.illisible);
  table.enregistrer(prefixe + ".lister", std::move(lister));
  table.enregistrer(prefixe + ".enregistrer",
                    {{texteTape("id"), objet(std::string(formulaire.nom),
                                             champsTapes(formulaire.champs, illisible), illisible)}},
                    std::move(enregistrer));
  // The descriptor is captured by reference, so it must outlive the table. The handlers are moved
  // in instead.
  table.enregistrer(prefixe + ".supprimer", {{texteTape("id")}},
                    [&registre](Contexte& contexte, const Json& arguments) {
                      return supprimerParId(contexte, registre, texteAffiche(arguments, "id"));
                    });
}

Json modeleRegistre(std::span<const std::string_view> champs, const Json& defauts) {
  Json modele = Json::object();
  for (std::string_view champ : champs) modele[std::string(champ)] = "";
  // Defaults overwrite the empty texts: with {"unite": "kg"}, `unite` becomes "kg" and the other
  // listed fields stay "". A default outside `champs` would be added as an extra key.
  modele.update(defauts);
  return modele;
}

Json avertissementRegistre(const RegistreParId& registre, const ListeTenue& liste) {
  return liste.illisible ? Json(registre.illisible) : Json(nullptr);
}

}  // namespace nivoka
