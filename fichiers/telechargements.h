#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "disque.h"
#include "reglages.h"

namespace nivoka {

// The user's downloads folder, where PDF and CSV reports go, whether it exists or not: the XDG one
// named in user-dirs.dirs when the settings say so and the file names it, otherwise $HOME/Downloads.
// Nothing when HOME is unset or empty.
std::optional<std::filesystem::path> dossierTelechargements(const ReglagesFichiers& reglages);

// The downloads folder a user-dirs.dirs text names (its last XDG_DOWNLOAD_DIR line, "$HOME" expanded,
// shell escapes undone); nothing when no line names an absolute folder or one under $HOME.
std::optional<std::filesystem::path> telechargementsXdg(std::string_view texte,
                                                        const std::filesystem::path& home);

// The downloads folder, open; refused with "Dossier utilisateur introuvable" without HOME, and with
// `introuvable` when it does not exist.
DossierOuvert telechargementsOuverts(const ReglagesFichiers& reglages, std::string_view introuvable);

// The settings' clock in nanoseconds since 1970, which names report files; refused before 1970.
std::int64_t nanosecondes(const ReglagesFichiers& reglages);

}  // namespace nivoka
