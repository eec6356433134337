#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace nivoka {

// What became of the program asked to open a file.
struct IssueOuverture {
  // Set when the program could not be started: the system's reason, or that none is set.
  std::optional<std::string> echecDemarrage;
  // How it ended: its exit code ("0", "1") or the signal that stopped it ("signal 9").
  std::string statut;

  bool reussie() const { return !echecDemarrage && statut == "0"; }
};

// Runs `programme` with `chemin` as its only argument, without any shell (no character of the path is
// interpreted), and waits for it to end.
IssueOuverture ouvrirEtAttendre(const std::string& programme, const std::filesystem::path& chemin);

// Starts it the same way and returns at once; a thread of its own waits for it so that no zombie is
// left. Whether it started or how it ended is not looked at.
void ouvrirSansAttendre(const std::string& programme, const std::filesystem::path& chemin);

}  // namespace nivoka
