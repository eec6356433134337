#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "api/arguments.h"
#include "reglages.h"

namespace nivoka {

// The commands that write a report or a commercial document on the user's disk and open it with the
// default application: save_report_pdf, save_report_csv, open_report_document, open_commercial_document.
// The desktop host and the browser-mode server both answer them through this table, so the checks,
// folders and names are the same in both.
class CommandesFichiers {
 public:
  explicit CommandesFichiers(ReglagesFichiers reglages);

  bool connait(std::string_view commande) const;

  // What the command takes, as the core's commands declare it; nullptr for a name it does not know.
  const Signature* signature(std::string_view commande) const;
  // Every name it answers, in order.
  std::vector<std::string> noms() const;

  // The largest arguments text these commands read, larger than the core's: a 15 MB PDF is 20 million
  // Base64 characters. Transports bound these commands' messages by this instead of the core's limit.
  static constexpr std::size_t kTailleMaxArguments = 24 * 1024 * 1024;

  // The envelope text, as the core's: {"ok":true,"valeur":…} or {"ok":false,"erreur":"…"}; bytes of a
  // path that are not UTF-8 are replaced. Refused input changes nothing on disk. Never throws.
  std::string executer(std::string_view commande, const nlohmann::ordered_json& arguments) const;

 private:
  using Gestionnaire = nlohmann::ordered_json (*)(const ReglagesFichiers& reglages,
                                                  const nlohmann::ordered_json& arguments);
  struct Commande {
    Signature signature;
    Gestionnaire gestionnaire;
  };
  ReglagesFichiers reglages_;
  std::map<std::string, Commande, std::less<>> table_;
};

// The two envelopes, for the other commands a host answers beside these.
std::string enveloppeValeur(const nlohmann::ordered_json& valeur);
std::string enveloppeRefus(const std::string& erreur);

}  // namespace nivoka
