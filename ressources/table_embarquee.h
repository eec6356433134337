#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace nivoka {

// One entry of the generated table: the Brotli-compressed bytes of a built page file.
struct EntreeEmbarquee {
  std::string_view chemin;
  std::string_view typeMime;
  const unsigned char* octets;
  std::size_t tailleCompressee;
  std::size_t tailleOriginale;
};

std::span<const EntreeEmbarquee> tableEmbarquee();

}  // namespace nivoka
