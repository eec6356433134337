#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "reglages.h"

namespace nivoka {

// Backup files on the user's disk: `Documents/NIVOKA Sauvegardes/Pisciculture` under the home folder
// (directly under it without a Documents folder), written crash-safe (a temporary file of a unique name,
// flushed, then renamed), and at most 14 automatic backups kept. Failures throw RefusFichier.

// "manuelle", "auto" or "avant-restauration".
bool motifSauvegardeValide(std::string_view motif);

// The backup folder, created with its missing parents.
std::filesystem::path dossierSauvegardes(const ReglagesFichiers& reglages);

struct SauvegardeEcrite {
  std::filesystem::path chemin;
  std::filesystem::path dossier;
};

// Writes one backup named from `motif` and `horodatage` (both checked by the caller); `produire` writes
// the whole document through the writer it is given and answers false when it could not. Until the
// rename, an earlier file of the same name stays whole. A failed pruning after the file is in place does
// not fail the backup, and never removes the file just written.
SauvegardeEcrite ecrireFichierSauvegarde(
    const ReglagesFichiers& reglages, std::string_view motif, std::string_view horodatage,
    const std::function<bool(const std::function<bool(std::string_view)>& ecrire)>& produire);

// save_backup {contenu, horodatage, motif} → {path, dossier}.
nlohmann::ordered_json enregistrerSauvegarde(const ReglagesFichiers& reglages,
                                             const nlohmann::ordered_json& arguments);
// sauvegarde.recevoir {envoi, morceau, dernier} → {envoi, chemin}: a backup file chosen by the user, sent
// a piece at a time (Base64, at most 8 MiB each) into a private temporary folder, so that a file of any
// size reaches the restore the same way from the window and from a browser. The first piece comes with
// an empty `envoi` and gets its identifier; `chemin` is given with the last one. The restore names the
// copy by that identifier only: it never opens a path a request gave. A refused piece removes what was
// received of that file.
nlohmann::ordered_json recevoirSauvegarde(const ReglagesFichiers& reglages,
                                          const nlohmann::ordered_json& arguments);

// The received copy of that identifier, once its last piece came; nullopt for any other text.
std::optional<std::filesystem::path> copieRecue(const ReglagesFichiers& reglages, std::string_view envoi);
// Removes the received copy of that identifier (restored, refused or given up); nothing when none.
void effacerCopieRecue(const ReglagesFichiers& reglages, std::string_view envoi);
// Removes every received copy an earlier run left (a restore given up, a window closed midway): called
// when the window or the server starts.
void effacerCopiesRecues(const ReglagesFichiers& reglages);
// open_backup_folder → the folder's path, opened in the file manager without waiting.
nlohmann::ordered_json ouvrirDossierSauvegardes(const ReglagesFichiers& reglages,
                                                const nlohmann::ordered_json& arguments);

}  // namespace nivoka
