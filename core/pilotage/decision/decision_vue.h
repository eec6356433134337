#pragma once

namespace nivoka {

class TableCommandes;

// "decision.lire" {domaine}: the business-intelligence screen in one answer: its five cards, the
// activity of the sources of the chosen domain ("Toutes" by default) with their bars, the operational
// counts, the mean processing yield and the state of every source. Only reads.
void enregistrerCommandesDecision(TableCommandes& table);

}  // namespace nivoka
