#pragma once

#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;

// "Mouvements des lots": the five latest of the batches' stockings, the harvests that name a batch and the
// done health records with deaths, newest first (dates compared as texts); on one day the stockings come
// first, then the harvests, then the deaths, each in list order. Each event is {icone, texte, ligne},
// `ligne` being the date (DD/MM/YYYY) and its detail. Only the few records shown are read.
Json mouvementsDesLots(const Magasin& magasin);

}  // namespace nivoka
