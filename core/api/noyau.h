#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace nivoka {

class Horloge;
class Magasin;
class TableCommandes;

// Said when another window or server of NIVOKA keeps the data locked longer than the engine waits.
inline constexpr const char* kDonneesOccupees =
    "Les données sont occupées par une autre fenêtre de NIVOKA : rien n'a été enregistré. Réessayez dans "
    "un instant.";

// The core as the host and the browser-mode server see it: one data folder, one clock, one command
// table. Commands run one at a time, each in its own transaction, whatever thread calls them.
class Noyau {
 public:
  Noyau(std::filesystem::path dossierDonnees, std::shared_ptr<const Horloge> horloge);
  ~Noyau();
  Noyau(const Noyau&) = delete;
  Noyau& operator=(const Noyau&) = delete;

  // Opens (and creates when missing) the database, then runs the start-up tasks once (pending journals
  // found in restored data are completed). Throws std::runtime_error with the engine's message when it
  // cannot open; a start-up task that fails never stops the opening: its message is kept for
  // `demarrage.etat`. Nothing is written to disk before this call.
  void ouvrir();

  // Runs one command and answers the JSON text of its answer envelope. Never throws.
  std::string executer(std::string_view commande, std::string_view argumentsJson);

 private:
  void ouvrirMagasin();
  void lancerTachesDemarrage();

  std::filesystem::path dossierDonnees_;
  std::shared_ptr<const Horloge> horloge_;
  std::unique_ptr<Magasin> magasin_;
  std::unique_ptr<TableCommandes> table_;
  std::mutex verrou_;
  std::vector<std::string> messagesDemarrage_;
};

// The per-user application-data folder named from the application identifier.
std::filesystem::path dossierDonneesParDefaut();

}  // namespace nivoka
