#pragma once

namespace nivoka {

class TableCommandes;

// Every subsystem's commands, registered once when the core starts.
void enregistrerToutesLesCommandes(TableCommandes& table);

}  // namespace nivoka
