#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "sauvegarde/document.h"
#include "stockage/json_texte.h"

namespace nivoka {

class FilUnique;
class Horloge;
struct Contexte;
class Magasin;
class TableCommandes;
struct IndexListe;

// Said instead of running a command whose arguments could harm the reader.
inline constexpr const char* kRequeteTropVolumineuse = "Requête trop volumineuse.";
inline constexpr const char* kImbricationTropProfonde = "Requête refusée : imbrication trop profonde.";
// Said when another window or server of NIVOKA keeps the data locked longer than the engine waits.
inline constexpr const char* kDonneesOccupees =
    "Les données sont occupées par une autre fenêtre de NIVOKA : rien n'a été enregistré. Réessayez dans "
    "un instant.";
inline constexpr const char* kMemoireInsuffisante = "Mémoire insuffisante : rien n'a été enregistré.";
// How far the data's preparation has gone, answered at once even while the store is busy preparing:
// {"prete": bool, "pourcentage": 0…100}.
inline constexpr std::string_view kCommandePreparation = "demarrage.preparation";

// The core as the host and the browser-mode server see it: one data folder, one clock, one command
// table. Commands run one at a time, each in its own transaction, on one thread of the core's whatever
// thread calls them.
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

  // Opens the database as ouvrir() does (and throws the same way), then prepares the data — derived
  // tables rebuilt, batch summaries computed, start-up tasks run — on a thread of its own, so that the
  // window or the server can show the page at once. Commands wait for the preparation;
  // `demarrage.preparation` never does.
  void ouvrirSansAttendre();

  // The answer envelope of `demarrage.preparation`. Takes no lock.
  std::string etatPreparation() const;

  // Runs one command and answers the JSON text of its answer envelope. Arguments longer than
  // kTailleMaxArguments or nested deeper than kProfondeurMaxJson are refused before they are parsed.
  // Never throws.
  std::string executer(std::string_view commande, std::string_view argumentsJson);

  // The same for arguments already read by lireJson (so bounded in depth), as the browser-mode server
  // reads them from a request body: the text is parsed once.
  std::string executerLus(std::string_view commande, const Json& arguments);

  // Writes the backup document of the whole store into `ecrire`, a piece at a time, in one read
  // transaction; nullopt when the store or the writer stopped. Nothing is written to the store.
  std::optional<ResumeSauvegarde> sauvegarder(Instant creeLe,
                                              const std::function<bool(std::string_view)>& ecrire);

  // Runs `lecture` on the store in one transaction that is never committed, once the derived tables are
  // up to date: what writes a report's file while it reads the registers. Answers what `lecture`
  // answers, or a refusal envelope (data locked, memory exhausted, an unexpected error). Never throws.
  Json lire(const std::function<Json(Contexte&)>& lecture);

  // The largest arguments text a command reads; the browser-mode server bounds its bodies the same way.
  static constexpr std::size_t kTailleMaxArguments = 16 * 1024 * 1024;
  // A form holds tens of values; millions of tiny objects within the size limit would take hundreds of
  // times their text's size once parsed, and running out of memory while parsing ends the process.
  static constexpr std::size_t kValeursMaxArguments = 200'000;
  // True when a command's text holds more values than that: refused before anything parses it.
  static bool tropDeValeurs(std::string_view texte);

 private:
  void ouvrirMagasin();
  void assurerPret();
  void preparer(std::stop_token arret = {});
  void mettreIndexAJour(std::stop_token arret = {});
  void lancerTachesDemarrage();
  void apresRestauration();

  std::filesystem::path dossierDonnees_;
  std::shared_ptr<const Horloge> horloge_;
  std::unique_ptr<Magasin> magasin_;
  std::unique_ptr<TableCommandes> table_;
  std::mutex verrou_;
  std::vector<std::string> messagesDemarrage_;
  std::vector<const IndexListe*> index_;
  bool prepare_ = false;
  std::atomic<bool> prete_ = false;
  std::atomic<int> pourcentage_ = 0;
  std::unique_ptr<FilUnique> fil_;  // ends before the store closes
  // Last: stopped first, its task on the core's thread then ending, while the store still exists.
  std::jthread preparation_;
};

// The per-user application-data folder named from the application identifier.
std::filesystem::path dossierDonneesParDefaut();

}  // namespace nivoka
