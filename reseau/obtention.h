#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>

namespace nivoka::reseau {

// How one request to an outside service is bounded.
struct ReglagesObtention {
  // The certificate authorities trusted; empty for the system's. Tests name their own.
  std::filesystem::path autorites;
  // The whole request, connection included.
  std::chrono::milliseconds delai{15'000};
  std::size_t tailleMax = 1024 * 1024;
  std::string agent = "NIVOKA-Pisciculture";
};

// What came back: an HTTP status with its body, or, when no answer came, the failure as one French
// sentence (`erreur`, status 0).
struct Obtention {
  long statut = 0;
  std::string corps;
  std::string erreur;
};

// GET over HTTPS only (redirects too), certificates checked. Never throws but std::bad_alloc.
Obtention obtenir(const std::string& url, const ReglagesObtention& reglages);

}  // namespace nivoka::reseau
