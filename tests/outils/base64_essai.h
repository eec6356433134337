#pragma once

#include <sodium.h>

#include <string>
#include <string_view>

namespace nivoka::essais {

// A file's bytes as the page sends them in a command: Base64 with padding.
inline std::string base64(std::string_view octets) {
  std::string texte(sodium_base64_encoded_len(octets.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(texte.data(), texte.size(), reinterpret_cast<const unsigned char*>(octets.data()),
                    octets.size(), sodium_base64_VARIANT_ORIGINAL);
  texte.resize(texte.size() - 1);
  return texte;
}

}  // namespace nivoka::essais
