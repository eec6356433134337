/*
 * Reads farm, pond and batch records and settles which farm a record belongs to. Only a record
 * with a text `nom` counts as usable, and the lookups by id apply that same test whether they
 * search a loaded list or go through the derived table. The farm helpers build on these lookups: a
 * pond's own farm wins over the one the record carries.
 */
#include "production/enregistrements.h"

#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"

namespace nivoka {

bool aUnNom(const Json& enregistrement) {
  auto nom = enregistrement.find("nom");
  return nom != enregistrement.end() && nom->is_string();
}

namespace {

// J is deduced as Json or const Json, so one body serves both public overloads and constness
// carries through to the pointer returned.
template <class J>
J* chercher(J& lignes, std::string_view id) {
  J* trouve = trouverParId(lignes, id);
  return trouve && aUnNom(*trouve) ? trouve : nullptr;
}

}  // namespace

// `collection` must be a name cleDe knows, since its result is dereferenced unchecked.
EnregistrementsLus lireEnregistrements(const Magasin& magasin, std::string_view collection) {
  Lignes lues = lireElements(magasin, *cleDe(collection));
  EnregistrementsLus resultat;
  resultat.illisible = lues.erreur;
  for (const Json& ligne : lues.lignes) {
    // These are copies, so `lignes` can still be moved out below; changing one does not change the
    // stored element.
    if (aUnNom(ligne)) resultat.utilises.push_back(ligne);
  }
  resultat.lignes = std::move(lues.lignes);
  return resultat;
}

Json* enregistrementParId(Json& lignes, std::string_view id) { return chercher(lignes, id); }
const Json* enregistrementParId(const Json& lignes, std::string_view id) { return chercher(lignes, id); }

std::optional<Json> enregistrementStocke(const Magasin& magasin, std::string_view collection,
                                         std::string_view id) {
  const std::string_view cle = *cleDe(collection);
  // Without a derived table the whole collection is read and searched; the record is copied
  // because `lus` dies here.
  if (!magasin.indexDe(cle)) {
    const EnregistrementsLus lus = lireEnregistrements(magasin, collection);
    const Json* trouve = enregistrementParId(lus.lignes, id);
    return trouve ? std::optional<Json>(*trouve) : std::nullopt;
  }
  if (listeIllisible(magasin, cle)) return std::nullopt;
  const auto element = magasin.elementParId(cle, id);
  if (!element) return std::nullopt;
  std::optional<Json> enregistrement = lireJson(element->texte);
  if (!enregistrement || !aUnNom(*enregistrement)) return std::nullopt;
  return enregistrement;
}

std::string fermeApportee(const Magasin& magasin, const Json* bassin, std::string_view choisie) {
  // A pond's farm was checked when the pond was written, and a farm with ponds is never deleted.
  if (std::string ferme = bassin ? champTexte(*bassin, "fermeId") : ""; !ferme.empty()) return ferme;
  std::string ferme = sansBlancs(choisie);
  if (ferme.empty() || !enregistrementStocke(magasin, "fermes", ferme)) return "";
  return ferme;
}

// The batch's own `fermeId` is returned as it stands, without checking that the farm is stored.
std::string fermeDuLot(const Magasin& magasin, const Json& lot) {
  const auto bassin = enregistrementStocke(magasin, "bassins", champTexte(lot, "bassinId"));
  std::string ferme = bassin ? champTexte(*bassin, "fermeId") : "";
  return ferme.empty() ? champTexte(lot, "fermeId") : ferme;
}

Json choixFermes(const Json& fermes, std::string_view premierChoix) {
  Json choix = Json::array({{{"valeur", ""}, {"libelle", premierChoix}}});
  for (const Json& ferme : fermes) {
    choix.push_back({{"valeur", texteAffiche(ferme, "id")},
                     {"libelle", texteAffiche(ferme, "code") + " · " + texteAffiche(ferme, "nom")}});
  }
  return choix;
}

}  // namespace nivoka
