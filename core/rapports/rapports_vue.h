#pragma once

namespace nivoka {

class TableCommandes;

// rapports.lire → {cartes: the four figure cards, rapports: [{id, icone, titre, description, fichierPdf,
// fichierCsv}] in the order of the screen}: every figure computed from the stored registers.
void enregistrerCommandesRapports(TableCommandes& table);

}  // namespace nivoka
