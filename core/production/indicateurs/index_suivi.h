#pragma once

#include "stockage/index_listes.h"

namespace nivoka {

// What the batch figures read of the records other modules keep about a batch, extracted when each
// record is written: the figures of any set of batches then come from a few indexed reads, never from
// the whole registers. The health register's is kIndexSante (sante/interventions/sante_index.h).
extern const IndexListe kIndexEchantillonnages;  // index_echantillonnages: lot_id, date, poids
extern const IndexListe kIndexDistributions;     // index_distributions: lot_id, date, kg, stock_id
extern const IndexListe kIndexProduction;        // index_production: lot_id, nombre, kg, date;
                                                 // production_totaux: nombre, kg, valeur

}  // namespace nivoka
