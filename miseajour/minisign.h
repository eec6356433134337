#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace nivoka::miseajour {

// The two minisign files an update relies on, read and checked with libsodium: the maker's public key
// (built into the application) and the signature published beside each archive.

using IdentifiantCle = std::array<unsigned char, 8>;

struct ClePublique {
  IdentifiantCle identifiant{};
  std::array<unsigned char, 32> cle{};
};

struct SignatureMinisign {
  // "Ed": Ed25519 over the file itself; "ED": over the file's BLAKE2b-512 hash (minisign's default).
  bool prehachee = false;
  IdentifiantCle identifiant{};
  std::array<unsigned char, 64> signature{};
  std::string commentaireDeConfiance;
  std::array<unsigned char, 64> signatureGlobale{};
};

// The public-key file in Base64 (152 characters, a few less when minisign wrote a key id starting with
// zeros in the comment): an untrusted comment line, then the Base64 key line
// ("Ed", key id, Ed25519 key). Throws ErreurMiseAJour.
ClePublique lireClePublique(std::string_view base64);

// A .minisig file, given as its Base64 form (as manifests carry it) or as its text. Throws
// ErreurMiseAJour.
SignatureMinisign lireSignature(std::string_view texte);

// Checks the key id, the signature over these exact bytes, then the global signature over the
// signature and its trusted comment. Throws ErreurMiseAJour on any mismatch.
void verifierSignature(std::span<const unsigned char> octets, const SignatureMinisign& signature,
                       const ClePublique& cle);

// The key id as minisign prints it: upper-case hexadecimal, without leading zeros.
std::string texteIdentifiant(const IdentifiantCle& identifiant);

}  // namespace nivoka::miseajour
