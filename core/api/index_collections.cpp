/*
 * Gathers the descriptions of the derived tables from two sources: those the modules define, and
 * plain ones whose column lists are empty. indexDesCollections takes all the modules' first, then
 * each common one whose collection no module covers. Noyau calls it once, in its constructor, and
 * hands the result to the Magasin it opens. The result holds pointers to objects that live as long
 * as the program, so nobody has to free them.
 */
#include "api/index_collections.h"

#include <algorithm>
#include <array>

#include "commerce/achats/achats_index.h"
#include "commerce/finances/finances_index.h"
#include "commerce/stocks/stocks_index.h"
#include "commerce/ventes/ventes_index.h"
#include "production/bassins/bassins_index.h"
#include "production/eau/eau_index.h"
#include "production/indicateurs/index_suivi.h"
#include "production/lots/lots_index.h"
#include "registre/fermes/fermes_index.h"
#include "registre/pisciculteurs/pisciculteurs_index.h"
#include "sante/ecloserie/ecloserie_index.h"
#include "sante/geniteurs/geniteurs_index.h"
#include "sante/interventions/sante_index.h"
#include "stockage/cles.h"

namespace nivoka {

namespace {

// Only addresses are stored here, so the order in which the modules' objects are initialised does
// not matter to this array. The size must match the list: one too large would leave null pointers,
// which indexDesCollections dereferences.
const std::array<const IndexListe*, 17> kIndexModules = {
    &kIndexSante,    &kIndexEchantillonnages, &kIndexDistributions, &kIndexProduction,   &kIndexVentes,
    &kIndexLots,     &kIndexMouvements,       &kIndexBassins,       &kIndexFermes,       &kIndexEau,
    &kIndexFinances, &kIndexEncaissements,    &kIndexArticles,      &kIndexReproduction, &kIndexPisciculteurs,
    &kIndexAchats,   &kIndexGeniteurs};

// Lists whose screens have no column of their own yet.
const std::array<IndexListe, 24> kIndexCommuns = {{
    {"pisciculteurs", "index_pisciculteurs", {}, {}},
    {"fermes", "index_fermes", {}, {}},
    {"bassins", "index_bassins", {}, {}},
    {"lots", "index_lots", {}, {}},
    {"geniteurs", "index_geniteurs", {}, {}},
    {"reproduction", "index_reproduction", {}, {}},
    {"eau", "index_eau", {}, {}},
    {"productionEntrees", "index_production_entrees", {}, {}},
    {"stocks", "index_stocks", {}, {}},
    {"mouvements", "index_mouvements", {}, {}},
    {"finances", "index_finances", {}, {}},
    {"clients", "index_clients", {}, {}},
    {"encaissements", "index_encaissements", {}, {}},
    {"achats", "index_achats", {}, {}},
    {"equipements", "index_equipements", {}, {}},
    {"maintenances", "index_maintenances", {}, {}},
    {"personnel", "index_personnel", {}, {}},
    {"presences", "index_presences", {}, {}},
    {"formations", "index_formations", {}, {}},
    {"qualite", "index_qualite", {}, {}},
    {"logistique", "index_logistique", {}, {}},
    {"transformation", "index_transformation", {}, {}},
    {"utilisateurs", "index_utilisateurs", {}, {}},
    {"contoursSig", "index_contours_sig", {}, {}},
}};

}  // namespace

std::vector<const IndexListe*> indexDesCollections() {
  std::vector<const IndexListe*> index(kIndexModules.begin(), kIndexModules.end());
  // By reference, because the address of `commun` goes into the result; a copy made by the loop
  // would leave dangling pointers.
  for (const IndexListe& commun : kIndexCommuns) {
    // Matched on the collection, not on the table name, so a common row can stay listed when a
    // module brings its own index for that collection: the module's one wins.
    const bool propre =
        std::any_of(kIndexModules.begin(), kIndexModules.end(),
                    [&](const IndexListe* module) { return module->collection == commun.collection; });
    if (!propre) index.push_back(&commun);
  }
  return index;
}

}  // namespace nivoka
