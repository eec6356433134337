#pragma once

#include <filesystem>
#include <optional>
#include <span>

namespace nivoka {

// What the command line may change. Everything else is fixed at build time.
struct OptionsLancement {
  // --donnees DIR: the data folder, elsewhere than the per-user default (tests, portable use).
  std::optional<std::filesystem::path> dossierDonnees;
  // --trace: one line per bridge command on the standard output, for the desktop test.
  bool trace = false;
  // --version: prints the version and stops, before any window (the updater asks a new program this).
  bool version = false;
};

// Reads argv[1..]. Throws std::invalid_argument with a French message on an unknown option or a
// missing value: a mistyped option must not silently start on the wrong data.
OptionsLancement lireOptions(std::span<const char* const> arguments);

}  // namespace nivoka
