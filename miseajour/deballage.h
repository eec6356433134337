#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace nivoka::miseajour {

// What one archive may hold at most: beyond that it is refused as a decompression bomb.
struct LimitesDeballage {
  std::uint64_t tailleTotale = 2ULL * 1024 * 1024 * 1024;
  std::size_t entrees = 50'000;
};

// Unpacks a tar.gz held in memory into `dossier`, which must exist and be empty. Only files, folders
// and links staying inside are accepted: an absolute path, a ".." component, a link (symbolic or hard)
// leading outside, a device or a pipe refuses the whole archive with ErreurMiseAJour. What was
// written before the refusal is left for the caller, who unpacks into a fresh folder and removes it.
void deballer(std::span<const unsigned char> archive, const std::filesystem::path& dossier,
              const LimitesDeballage& limites = {});

}  // namespace nivoka::miseajour
