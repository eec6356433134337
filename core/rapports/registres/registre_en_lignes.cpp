/*
 * Streams a register as report rows without loading it whole. The constructor resolves the
 * collection to its derived table and counts its records; parcourir then reads by increasing rank,
 * parses a page, has the report's own function turn it into rows and passes them on one by one.
 * Each row goes with the rank to resume from, so a later call can start where an earlier one
 * stopped.
 */
#include "rapports/registres/registre_en_lignes.h"

#include <algorithm>

#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/index_listes.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

// Null both for an unknown collection and for a list that cannot be read, so callers have one case
// to treat as empty.
const IndexListe* indexDe(const Magasin& magasin, std::string_view collection) {
  const auto cle = cleDe(collection);
  if (!cle || listeIllisible(magasin, *cle)) return nullptr;
  return magasin.indexDe(*cle);
}

}  // namespace

std::int64_t nombreEnregistrements(const Magasin& magasin, std::string_view collection) {
  const IndexListe* index = indexDe(magasin, collection);
  if (!index) return 0;
  // Uses the same filter as parcourir, so the count and the walk select the same records. A table
  // name cannot be a bound parameter, hence the concatenation.
  return static_cast<std::int64_t>(Lecture(magasin, "SELECT count(*) FROM " + std::string(index->table) +
                                                        " WHERE objet = 1 AND id IS NOT NULL")
                                       .valeur());
}

RegistreEnLignes::RegistreEnLignes(const Magasin& magasin, std::string_view collection, VersLignes lignes)
    : magasin_(magasin), lignes_(std::move(lignes)) {
  const IndexListe* index = indexDe(magasin, collection);
  // Leaves nombre_ at 0, which makes parcourir return before it uses the empty table name.
  if (!index) return;
  cle_ = std::string(*cleDe(collection));
  table_ = std::string(index->table);
  nombre_ = nombreEnregistrements(magasin, collection);
}

void RegistreEnLignes::parcourir(PlaceLigne depuis,
                                 const std::function<bool(const Ligne&, PlaceLigne)>& recevoir) const {
  if (nombre_ == 0) return;
  // The record's text comes from the derived table when it is there, otherwise from elements at
  // the same key and rank. Starting at a rank rather than an offset tolerates gaps.
  Lecture lecture(magasin_,
                  "SELECT i.rang, coalesce(i.texte, e.texte) FROM " + table_ +
                      " i LEFT JOIN elements e ON e.cle = ?1 AND e.rang = i.rang"
                      " WHERE i.rang >= ?2 AND i.objet = 1 AND i.id IS NOT NULL ORDER BY i.rang LIMIT ?3");
  PlaceLigne place = depuis;
  std::vector<Json> page;
  std::vector<PlaceLigne> suivantes;
  std::vector<Ligne> lignes;
  // A PDF page asks for a few rows, the whole register for all of them: the pages read grow from a few
  // records to kParPage, so that neither pays for what it does not use.
  int parPage = 16;
  while (true) {
    page.clear();
    suivantes.clear();
    lecture.reinitialiser().lier(1, cle_).lierEntier(2, place).lierEntier(3, parPage);
    int lus = 0;
    while (lecture.suivante()) {
      ++lus;
      // Moves on before parsing, so a skipped record is not read again by the next page.
      place = lecture.entier(0) + 1;
      auto enregistrement = lireJson(lecture.texte(1));
      if (!enregistrement || !enregistrement->is_object()) continue;
      page.push_back(std::move(*enregistrement));
      // Stays parallel to page: lignes_ must append one row per record, in order, or rows would go
      // with the wrong resume rank.
      suivantes.push_back(place);
    }
    if (!page.empty()) {
      lignes.clear();
      lignes_(page, lignes);
      for (std::size_t i = 0; i < lignes.size() && i < suivantes.size(); ++i) {
        if (!recevoir(lignes[i], suivantes[i])) return;
      }
    }
    // lus counts skipped records too, so only the end of the table makes a page short. Sizes run
    // 16, 32, 64, 128, then 200.
    if (lus < parPage) return;
    parPage = std::min(parPage * 2, kParPage);
  }
}

Cellule telQuel(const Json& enregistrement, std::string_view champ) {
  const auto it = enregistrement.find(champ);
  if (it == enregistrement.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number()) return it->get<double>();
  return {};
}

Cellule texteDuChamp(const Json& enregistrement, std::string_view champ) {
  return texteAffiche(enregistrement, champ);
}

std::string joint(const Json& enregistrement, std::string_view a, std::string_view separateur,
                  std::string_view b) {
  // The separator stays even when a side is empty: no quantity with the unit "kg" gives " kg".
  return texteAffiche(enregistrement, a) + std::string(separateur) + texteAffiche(enregistrement, b);
}

}  // namespace nivoka
