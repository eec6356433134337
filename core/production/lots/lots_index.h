#pragma once

#include <optional>
#include <string>
#include <vector>

#include "stockage/index_listes.h"
#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;

// The batch register's derived table `index_lots`: what the screens filter, join and count batches by.
extern const IndexListe kIndexLots;

// A used batch (text `nom`) as the screens list it, read from the derived table without parsing its
// record. `figures()` is the part of the record the batch figures read (id, code, nom, statut,
// nombreInitial, poidsMoyenInitial, dateEmpoissonnement, espece), so that a screen computes a batch's
// figures exactly as from the stored record.
struct LotLu {
  long long rang = 0;
  std::string id, code, nom, statut, bassinId, fermeId, espece, dateEmpoissonnement, dateFin;
  double nombreInitial = 0, poidsInitial = 0, poidsCible = 0;
  std::string recherche;            // the listed fields joined and lower-cased, as a search compares them
  std::string sortiesParTransfert;  // [[bassinId, date], …] of each move out of a pond, or ""
  bool enCours() const;
  Json figures() const;
};

// In list order; only running ones with `enCoursSeulement`.
std::vector<LotLu> lireLots(const Magasin& magasin, bool enCoursSeulement = false);

// The running batches and those of `ids` (a page's rows), in list order: what a form offers and a page
// names, whatever the length of the register.
std::vector<LotLu> lireLotsEnCoursEt(const Magasin& magasin, const std::vector<std::string>& ids);

// The running batches of the ponds of `bassinIds`, in list order.
std::vector<LotLu> lireLotsEnCoursDesBassins(const Magasin& magasin,
                                             const std::vector<std::string>& bassinIds);

// The batches of `ids` (a page's rows), in list order.
std::vector<LotLu> lireLotsAuxIds(const Magasin& magasin, const std::vector<std::string>& ids);

// True when the batch register does not read as a list (its screens warn; it is never rewritten).
bool lotsIllisibles(const Magasin& magasin);

}  // namespace nivoka
