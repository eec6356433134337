/*
 * Resolves the ids found in a page of records to display names, so that a report looks them up in
 * memory rather than querying for each row. A caller gathers the ids with ids(), hands them to the
 * batch or pond reader, then asks de() for each record; farms and breeders skip the first step.
 */
#include "rapports/registres/noms_lies.h"

#include <unordered_set>

#include "production/bassins/bassins_index.h"
#include "production/lots/lots_index.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/saisie.h"

namespace nivoka {

std::vector<std::string> NomsLies::ids(const std::vector<Json>& page, std::string_view champ) {
  std::vector<std::string> ids;
  std::unordered_set<std::string> vus;
  for (const Json& enregistrement : page) {
    std::string id = champTexte(enregistrement, champ);
    // insert copies the id into the set, so it can still be moved into the list, which keeps the
    // order of first appearance.
    if (!id.empty() && vus.insert(id).second) ids.push_back(std::move(id));
  }
  return ids;
}

NomsLies NomsLies::codesLots(const Magasin& magasin, const std::vector<std::string>& ids) {
  NomsLies noms;
  // A page that points to nothing costs no query.
  if (ids.empty()) return noms;
  for (const LotLu& lot : lireLotsAuxIds(magasin, ids)) noms.noms_.emplace(lot.id, lot.code);
  return noms;
}

NomsLies NomsLies::nomsBassins(const Magasin& magasin, const std::vector<std::string>& ids) {
  NomsLies noms;
  if (ids.empty()) return noms;
  for (const BassinLu& bassin : lireBassinsAuxIds(magasin, ids)) noms.noms_.emplace(bassin.id, bassin.nom);
  return noms;
}

NomsLies NomsLies::nomsFermes(const Magasin& magasin) {
  NomsLies noms;
  for (const Json& ferme : lireCollection(magasin, *cleDe("fermes")))
    noms.noms_.emplace(champTexte(ferme, "id"), champTexte(ferme, "nom"));
  return noms;
}

NomsLies NomsLies::identifiantsGeniteurs(const Magasin& magasin) {
  NomsLies noms;
  for (const Json& geniteur : lireCollection(magasin, *cleDe("geniteurs")))
    noms.noms_.emplace(champTexte(geniteur, "id"), champTexte(geniteur, "identifiant"));
  return noms;
}

std::string NomsLies::de(std::string_view id, std::string_view sinon) const {
  // The transparent hash and equality let the view be looked up without building a string. A known
  // id with an empty name gives that empty name, not `sinon`.
  const auto it = noms_.find(id);
  return it == noms_.end() ? std::string(sinon) : it->second;
}

bool NomsLies::contient(std::string_view id) const { return noms_.find(id) != noms_.end(); }

}  // namespace nivoka
