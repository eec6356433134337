#pragma once

#include <string_view>

namespace nivoka {

class TableCommandes;

// Backup bookkeeping and restore, the parts that touch only the store (the file is written and chosen by
// the host's file services).

// What the page calls:
// sauvegarde.etat → {derniere: text or null, derniereTexte, ancienne, enregistrements, cles, auto,
//   derniereAuto}
// sauvegarde.auto {active} → {auto}
void enregistrerCommandesSauvegarde(TableCommandes& table);

// What only the host's file services call, with a file they wrote or received themselves (Noyau::executer):
// sauvegarde.noter {creeLe, motif, jour} → {}: a backup was written at `creeLe` (an ISO instant); `jour` is
//   the local date it was named after (an automatic backup counts for that day).
// sauvegarde.analyser {chemin} → {nom, version, creeLe, creeLeTexte, tables, enregistrements, actuels,
//   listesIllisibles, avertissement}: `avertissement` names the lists of the file no screen can read
//   ("Listes illisibles dans ce fichier : lots"), null when there is none.
// sauvegarde.remplacer {chemin} → {message}: the store takes exactly the file's keys and texts, or nothing
//   (the safety copy before it is the caller's).
void enregistrerOperationsSauvegarde(TableCommandes& operations);

// The command that replaces every stored text: what was derived from the old texts is rebuilt after it.
inline constexpr std::string_view kCommandeRestaurer = "sauvegarde.remplacer";

}  // namespace nivoka
