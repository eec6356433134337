#pragma once

#include <functional>
#include <memory>
#include <string>

#include "api/noyau.h"
#include "meteo_reseau.h"
#include "reglages.h"

namespace nivoka {

// Browser mode: serves the embedded page and POST /api/<commande> on 127.0.0.1 only. Every API call
// must carry the token; a foreign Host or Origin is refused (no DNS rebinding); bodies are bounded.
// The file commands (reports and commercial documents written on disk and opened) are answered by the
// same library as in the desktop host, with `reglages`, and so are the weather requests, with `meteo`;
// every other command goes to the core.
class ServeurHttp {
 public:
  ServeurHttp(Noyau& noyau, std::string jeton, ReglagesFichiers reglages,
              reseau::ReglagesMeteo meteo = reseau::reglagesMeteoDeConstruction());
  ~ServeurHttp();
  ServeurHttp(const ServeurHttp&) = delete;
  ServeurHttp& operator=(const ServeurHttp&) = delete;

  // Binds 127.0.0.1:port (0 picks a free port); answers the port bound, or -1 when binding failed.
  int lier(int port);
  // Serves until arreter(); blocks.
  bool servir();
  void arreter();

  // The address to open, token included.
  std::string adresse() const;

  // A core command's body; a file command's may be as long as CommandesFichiers::kTailleMaxArguments.
  static constexpr std::size_t kTailleMaxCorps = Noyau::kTailleMaxArguments;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace nivoka
