/*
 * Makes random identifiers and hexadecimal tokens with libsodium, and compares secrets in constant
 * time. Every public function calls preparerSodium first, because the library must be initialised
 * before use.
 */
#include "stockage/identifiants.h"

#include <sodium.h>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace nivoka {

namespace {

void preparerSodium() {
  // sodium_init returns 1 when already initialised, so repeated calls are fine and only a negative
  // result is a failure.
  if (sodium_init() < 0) throw std::runtime_error("générateur aléatoire indisponible");
}

}  // namespace

std::string nouvelIdentifiant() {
  preparerSodium();
  std::array<unsigned char, 16> octets{};
  randombytes_buf(octets.data(), octets.size());
  // Sets the version and variant bits of a random UUID (version 4): 0xAB in byte 6 becomes 0x4B.
  octets[6] = static_cast<unsigned char>((octets[6] & 0x0F) | 0x40);
  octets[8] = static_cast<unsigned char>((octets[8] & 0x3F) | 0x80);
  std::string texte;
  char hex[3];
  for (size_t i = 0; i < octets.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) texte.push_back('-');
    std::snprintf(hex, sizeof hex, "%02x", octets[i]);
    texte += hex;
  }
  return texte;
}

std::string jetonAleatoire(std::size_t octets) {
  preparerSodium();
  std::vector<unsigned char> aleatoire(octets);
  randombytes_buf(aleatoire.data(), aleatoire.size());
  // sodium_bin2hex also writes a final zero byte, so the buffer has one extra place, removed
  // afterwards.
  std::string hex(octets * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), aleatoire.data(), aleatoire.size());
  hex.pop_back();
  return hex;
}

bool memesSecrets(std::string_view a, std::string_view b) {
  preparerSodium();
  // Sizes are compared first because sodium_memcmp reads the same number of bytes from both sides.
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace nivoka
