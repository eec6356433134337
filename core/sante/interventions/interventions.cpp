/*
 * Reads the health register and answers two questions about it: which records concern a given
 * batch or breeder, and whether a reminder has been followed up. Records are loaded either as the
 * whole collection or, for one batch, through the index_sante table; the other lookups filter an
 * array the caller has already loaded. Follow-up rests on a map from type and target to the latest
 * done date, which both RappelsSuivis constructors fill and `suivi` compares with a record's own
 * date.
 */
#include "sante/interventions/interventions.h"

#include <algorithm>

#include "production/indicateurs/donnees_lots.h"
#include "production/indicateurs/indicateurs.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/lecture.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

// Both the target kind and the id must match, so a record aimed at a breeder is not taken for a
// batch's even if its lotId is filled.
bool vise(const Json& intervention, std::string_view cible, std::string_view champ, std::string_view id) {
  return champTexte(intervention, "cible") == cible && champTexte(intervention, champ) == id;
}

// The pointers lead into `sante`, which must outlive them and stay unchanged while they are used.
std::vector<const Json*> interventionsVisant(const Json& sante, std::string_view cible,
                                             std::string_view champ, std::string_view id) {
  std::vector<const Json*> retenues;
  if (!sante.is_array()) return retenues;
  for (const Json& intervention : sante) {
    if (vise(intervention, cible, champ, id)) retenues.push_back(&intervention);
  }
  return retenues;
}

// The field naming the target of that kind of record.
std::string_view champCible(std::string_view cible) {
  // Any kind other than "Géniteur", an empty one included, is read through lotId.
  return cible == kCibleGeniteur ? "geniteurId" : "lotId";
}

}  // namespace

// The line breaks keep the three parts apart, as in "Traitement\nLot\nL1". Keys gathered elsewhere
// for the second RappelsSuivis constructor must have exactly this form, or `suivi` finds nothing.
std::string cleSuiviRappel(const Json& intervention) {
  const std::string cible = champTexte(intervention, "cible");
  return champTexte(intervention, "type") + '\n' + cible + '\n' + champTexte(intervention, champCible(cible));
}

Json lireInterventions(const Magasin& magasin) { return lireCollection(magasin, *cleDe("sante")); }

// The index gives the positions of the batch's records, and only those are then read from the
// register. An empty id skips the query, so records without a batch are not gathered.
Json interventionsDuLotStockees(const Magasin& magasin, const std::string& lotId) {
  std::vector<long long> rangs;
  if (!lotId.empty()) {
    Lecture lecture(
        magasin,
        "SELECT rang FROM index_sante WHERE lot_id = ?1 AND objet = 1 AND id IS NOT NULL ORDER BY rang");
    lecture.lier(1, lotId);
    while (lecture.suivante()) rangs.push_back(lecture.entier(0));
  }
  return lireElementsAuxRangs(magasin, *cleDe("sante"), rangs);
}

bool estRealisee(const Json& intervention) { return champTexte(intervention, "statut") == kRealise; }

std::vector<const Json*> interventionsDuLot(const Json& sante, std::string_view lotId) {
  return interventionsVisant(sante, kCibleLot, "lotId", lotId);
}

std::vector<const Json*> interventionsDuGeniteur(const Json& sante, std::string_view geniteurId) {
  return interventionsVisant(sante, kCibleGeniteur, "geniteurId", geniteurId);
}

bool rappelSuivi(const Json& intervention, const Json& sante) {
  return RappelsSuivis(sante).suivi(intervention);
}

RappelsSuivis::RappelsSuivis(const Json& sante) {
  if (!sante.is_array()) return;
  for (const Json& intervention : sante) {
    if (!estRealisee(intervention)) continue;
    // A new key starts as an empty string, which sorts before any date. Dates are year-first text,
    // so the greatest string is the latest day: 2024-03-01 then 2024-03-05 keeps 2024-03-05.
    std::string& derniere = derniereRealisation_[cleSuiviRappel(intervention)];
    derniere = std::max(derniere, champTexte(intervention, "date"));
  }
}

// Each key should come once: for a repeated key the map keeps a single entry and does not look for
// the later date.
RappelsSuivis::RappelsSuivis(const std::vector<std::pair<std::string, std::string>>& dernieres)
    : derniereRealisation_(dernieres.begin(), dernieres.end()) {}

// The record itself has its own date, never a later one: only another record can follow it up.
bool RappelsSuivis::suivi(const Json& intervention) const {
  auto it = derniereRealisation_.find(cleSuiviRappel(intervention));
  // The comparison is strict, so another done record of the same day does not count as a
  // follow-up.
  return it != derniereRealisation_.end() && it->second > champTexte(intervention, "date");
}

std::string libelleGeniteur(const Json* geniteur) {
  if (!geniteur || !geniteur->is_object()) return "Géniteur non retrouvé";
  std::string libelle = champTexte(*geniteur, "identifiant");
  if (libelle.empty()) libelle = champTexte(*geniteur, "code");
  const std::string nom = champTexte(*geniteur, "nom");
  return nom.empty() ? libelle : libelle + " · " + nom;
}

}  // namespace nivoka
