#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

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

}  // namespace nivoka
