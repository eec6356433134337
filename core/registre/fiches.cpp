/*
 * Reads, creates, edits and deletes the records of one registry collection, with wording and code
 * prefix supplied by a DescriptionFiches. Each change loads the whole stored list, alters that
 * copy in memory and writes it back, so a refusal on the way leaves the stored text alone. Display
 * goes through lireFiches, which filters records; changes go through lireModifiable, which does
 * not. Collection names must be known to cleDe, whose result is dereferenced directly.
 */
#include "registre/fiches.h"

#include "api/table_commandes.h"
#include "stockage/cles.h"
#include "stockage/codes.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/identifiants.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

// An id stored as a number does not match, and an element that is not an object has no field to
// find, so both are passed over.
bool aIdentifiant(const Json& element, std::string_view id) {
  auto it = element.find("id");
  return it != element.end() && it->is_string() && it->get_ref<const std::string&>() == id;
}

// The stored elements, every one kept in its place (objects with or without `id`, and anything else) so
// that a write never drops what this version cannot show; nullopt when the stored list is unreadable.
std::optional<Json> lireModifiable(const Magasin& magasin, std::string_view collection) {
  Lignes lues = lireElements(magasin, *cleDe(collection));
  if (lues.erreur) return std::nullopt;
  return std::move(lues.lignes);
}

Json ecrire(Contexte& contexte, const DescriptionFiches& description, const Json& liste,
            std::string_view message) {
  if (!ecrireCollection(contexte.magasin, contexte.horloge, *cleDe(description.collection), liste)) {
    return refus(kRienEnregistre);
  }
  return reponseOk({{"message", message}});
}

}  // namespace

bool statutRetenu(const Json& fiche, std::string_view filtre) {
  return filtre.empty() || filtre == kFiltresStatut[0] || texteAffiche(fiche, "statut") == filtre;
}

// The records and the error flag come from two separate reads of the same key.
FichesLues lireFiches(const Magasin& magasin, std::string_view collection) {
  const std::string_view cle = *cleDe(collection);
  return {lireCollection(magasin, cle), lireLignes(magasin, cle).erreur};
}

Json enregistrerFiche(Contexte& contexte, const DescriptionFiches& description, std::string_view id,
                      const Json& modele, const Json& saisie) {
  auto liste = lireModifiable(contexte.magasin, description.collection);
  if (!liste) return refus(std::string(description.illisible));
  if (id.empty()) {
    Json fiche = modele;
    fiche.update(saisie);
    // Set after the overlay, so values for these three fields in saisie would be replaced.
    fiche["id"] = nouvelIdentifiant();
    // Computed from the full list before the insertion, so records that screens skip are taken
    // into account too.
    fiche["code"] = codeSuivantChiffres(*liste, description.prefixeCode);
    fiche["createdAt"] = horodatageIso(contexte.horloge.maintenant());
    liste->insert(liste->begin(), std::move(fiche));
    return ecrire(contexte, description, *liste, description.enregistre);
  }
  for (Json& element : *liste) {
    if (!aIdentifiant(element, id)) continue;
    // Fields this version does not know stay as they were stored.
    element.update(saisie);
    return ecrire(contexte, description, *liste, description.modifie);
  }
  return refus(std::string(description.introuvable));
}

Json supprimerFiche(Contexte& contexte, const DescriptionFiches& description, std::string_view id,
                    const GardeSuppression& garde) {
  auto liste = lireModifiable(contexte.magasin, description.collection);
  if (!liste) return refus(std::string(description.illisible));
  for (auto it = liste->begin(); it != liste->end(); ++it) {
    if (!aIdentifiant(*it, id)) continue;
    // The guard sees the stored record, and runs before anything is removed.
    if (auto raison = garde(*it)) return refus(std::move(*raison));
    // Erasing invalidates the iterator, which is why the function returns right after instead of
    // looping on.
    liste->erase(it);
    return ecrire(contexte, description, *liste, description.supprime);
  }
  return refus(std::string(description.introuvable));
}

}  // namespace nivoka
