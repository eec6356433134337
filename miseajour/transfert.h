#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

namespace nivoka::miseajour {

// What the page is told while an archive downloads: "Started" with the announced length when the
// server gave one, "Progress" with the bytes just received, "Finished" once all are in.
struct EvenementProgres {
  enum class Type { Debut, Progres, Fin };
  Type type = Type::Debut;
  std::optional<std::uint64_t> longueur;
};
using SuiviProgres = std::function<void(const EvenementProgres&)>;

// How one HTTPS download is bounded.
struct LimitesTransfert {
  std::size_t tailleMax = 0;
  std::chrono::milliseconds delaiConnexion{10'000};
  std::chrono::milliseconds delaiTotal{30'000};
};

struct ReglagesTransfert {
  // The certificate authorities trusted; empty for the system's. Tests name their own.
  std::filesystem::path autorites;
  std::string agent = "NIVOKA-Pisciculture";
};

struct ReponseHttp {
  long statut = 0;  // 200 or 204
  std::string corps;
};

// GET over HTTPS only (redirects too), certificates checked. Answers a 200 with its body or a 204;
// throws ErreurMiseAJour with a French reason on any other status, a network failure, a time-out or
// a body over the limit. `suivi`, when given, receives the progress of a 200's body. A stop requested on
// `arret` ends the transfer within a second ("téléchargement interrompu").
ReponseHttp obtenir(const std::string& url, const LimitesTransfert& limites,
                    const ReglagesTransfert& reglages, const SuiviProgres& suivi = {},
                    std::stop_token arret = {});

// The Progress events are grouped to at least this many bytes (the last one excepted), so that a
// large archive does not send the page thousands of messages.
inline constexpr std::size_t kTailleMinProgres = 64 * 1024;

}  // namespace nivoka::miseajour
