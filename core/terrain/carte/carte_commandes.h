#pragma once

namespace nivoka {

class TableCommandes;

// The "Carte SIG" module: carte.vue, carte.importerContour, carte.retirerContour and the pack commands
// (carte_packs.h).
void enregistrerCommandesCarte(TableCommandes& table);

}  // namespace nivoka
