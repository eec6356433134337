#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "api/arguments.h"
#include "reglages.h"

namespace nivoka {

class Noyau;
struct Progression;

// How far each running export is, for the page to show while the export's own call runs: asked from
// another thread than the one writing.
class SuiviExports {
 public:
  std::shared_ptr<Progression> commencer(const std::string& cle);
  void finir(const std::string& cle);
  // {enCours, etape, lignes, total}: enCours false when that export is not running.
  nlohmann::ordered_json lire(const std::string& cle) const;

 private:
  mutable std::mutex verrou_;
  std::map<std::string, std::shared_ptr<Progression>> enCours_;
};

// The report exports, answered the same way by the desktop host and the browser-mode server (envelopes
// as CommandesFichiers):
// rapports.exporter {rapport, format ("pdf" | "csv")} → {path, opened, lignes, pages, octets}: the report
//   read from the store and written in the downloads folder under its name ("lots-pisciculture-<N>.pdf"),
//   a piece at a time into a hidden file that takes its name once complete; then opened (a PDF is
//   waited for, `opened` says whether it came up; a CSV is not). A refusal leaves no file.
// rapports.progression {rapport, format} → the SuiviExports reading of that export; it never waits for
//   the store.
bool estCommandeDeRapport(std::string_view commande);
bool estProgressionDeRapport(std::string_view commande);
std::string executerRapport(Noyau& noyau, const ReglagesFichiers& reglages, SuiviExports& suivi,
                            std::string_view commande, const nlohmann::ordered_json& arguments);
std::string progressionRapport(const SuiviExports& suivi, const nlohmann::ordered_json& arguments);
// What both take, as the core's commands declare it.
const Signature* signatureRapport(std::string_view commande);
std::vector<std::string> commandesDeRapport();

}  // namespace nivoka
