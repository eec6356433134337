/*
 * Reads minisign public keys and signatures into fixed-size arrays, then checks a downloaded file
 * against them with libsodium. Both readers take the same path: decode the outer Base64 if there
 * is one, split into an exact number of lines, check the comment prefixes, decode the inner Base64
 * and check its size before copying. Verification needs both results and starts libsodium itself.
 * Any failure leaves as an ErreurMiseAJour whose French text tells the user which step refused the
 * update.
 */
#include "minisign.h"

#include <sodium.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "erreur.h"

namespace nivoka::miseajour {

namespace {

constexpr std::string_view kCommentaireNonFiable = "untrusted comment:";
constexpr std::string_view kCommentaireDeConfiance = "trusted comment: ";

// Canonical Base64; `ignorer` lists the characters skipped (line breaks of wrapped text).
std::optional<std::vector<unsigned char>> decoderBase64(std::string_view texte, const char* ignorer) {
  // Four characters give at most three bytes, and the extra 3 covers a text whose length is not a
  // multiple of four. The 56 characters of a key line get 45 bytes of room for 42.
  std::vector<unsigned char> octets(texte.size() / 4 * 3 + 3);
  std::size_t longueur = 0;
  const char* fin = nullptr;
  // When given an end pointer, libsodium reports success even if it stopped at a foreign
  // character. Comparing fin with the end of the text is what refuses trailing junk. An empty text
  // decodes to zero bytes, not to a failure.
  if (sodium_base642bin(octets.data(), octets.size(), texte.data(), texte.size(), ignorer, &longueur, &fin,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      fin != texte.data() + texte.size()) {
    return std::nullopt;
  }
  octets.resize(longueur);
  return octets;
}

// The lines of a minisign file: each ends with a line feed (a carriage return before it is dropped).
std::optional<std::vector<std::string_view>> lignes(std::string_view texte, std::size_t nombre) {
  // These views point into the caller's buffer, which must outlive them.
  std::vector<std::string_view> resultat;
  while (!texte.empty()) {
    const std::size_t fin = texte.find('\n');
    // A last line without its line feed makes the whole file invalid, so a text cut short at its
    // end is not accepted.
    if (fin == std::string_view::npos) return std::nullopt;
    std::string_view ligne = texte.substr(0, fin);
    if (ligne.ends_with('\r')) ligne.remove_suffix(1);
    resultat.push_back(ligne);
    texte.remove_prefix(fin + 1);
  }
  if (resultat.size() != nombre) return std::nullopt;
  return resultat;
}

template <std::size_t N>
void copier(std::array<unsigned char, N>& vers, const std::vector<unsigned char>& depuis, std::size_t debut) {
  // There is no bounds check: callers must have verified that depuis holds at least debut + N
  // bytes.
  std::copy_n(depuis.begin() + static_cast<std::ptrdiff_t>(debut), N, vers.begin());
}

void initialiserSodium() {
  // sodium_init returns 1 when the library is already initialised, so calling this before each
  // verification is fine; only a negative result is a failure.
  if (sodium_init() < 0)
    throw ErreurMiseAJour("la bibliothèque de vérification des signatures n'a pas démarré");
}

}  // namespace

ClePublique lireClePublique(std::string_view base64) {
  const ErreurMiseAJour illisible("la clé publique de cette version est illisible");
  const auto fichier = decoderBase64(base64, nullptr);
  if (!fichier) throw illisible;
  const std::string_view texte(reinterpret_cast<const char*>(fichier->data()), fichier->size());
  const auto ligne = lignes(texte, 2);
  if (!ligne || !(*ligne)[0].starts_with(kCommentaireNonFiable)) throw illisible;
  const auto octets = decoderBase64((*ligne)[1], nullptr);
  // The decoded line is 42 bytes: 2 for the algorithm, 8 for the key id, 32 for the key. The
  // copies at offsets 2 and 10 below rely on this exact size.
  if (!octets || octets->size() != 2 + 8 + 32 || (*octets)[0] != 'E' || (*octets)[1] != 'd') throw illisible;
  ClePublique cle;
  copier(cle.identifiant, *octets, 2);
  copier(cle.cle, *octets, 10);
  return cle;
}

SignatureMinisign lireSignature(std::string_view texte) {
  const ErreurMiseAJour illisible("la signature de la mise à jour est illisible");
  // An owned copy, because the lines extracted below are views into it.
  std::string fichier(texte);
  // The untrusted comment prefix tells the text form from the Base64 form. Only the outer Base64
  // may be wrapped over several lines.
  if (!texte.starts_with(kCommentaireNonFiable)) {
    const auto decode = decoderBase64(texte, " \t\r\n");
    if (!decode) throw illisible;
    fichier.assign(decode->begin(), decode->end());
  }
  const auto ligne = lignes(fichier, 4);
  if (!ligne || !(*ligne)[0].starts_with(kCommentaireNonFiable) ||
      !(*ligne)[2].starts_with(kCommentaireDeConfiance)) {
    throw illisible;
  }
  const auto signature = decoderBase64((*ligne)[1], nullptr);
  const auto globale = decoderBase64((*ligne)[3], nullptr);
  if (!signature || signature->size() != 2 + 8 + 64 || !globale || globale->size() != 64) throw illisible;

  SignatureMinisign resultat;
  const std::string algorithme{static_cast<char>((*signature)[0]), static_cast<char>((*signature)[1])};
  if (algorithme == "ED") {
    resultat.prehachee = true;
  } else if (algorithme != "Ed") {
    throw ErreurMiseAJour("la signature de la mise à jour utilise un algorithme inconnu");
  }
  copier(resultat.identifiant, *signature, 2);
  copier(resultat.signature, *signature, 10);
  // Drops the 17-character prefix, since the global signature covers the comment text without it.
  resultat.commentaireDeConfiance = std::string((*ligne)[2].substr(kCommentaireDeConfiance.size()));
  copier(resultat.signatureGlobale, *globale, 0);
  return resultat;
}

void verifierSignature(std::span<const unsigned char> octets, const SignatureMinisign& signature,
                       const ClePublique& cle) {
  initialiserSodium();
  // Compared first so that a file signed with another key gets a message naming both ids, instead
  // of a plain signature mismatch.
  if (signature.identifiant != cle.identifiant) {
    throw ErreurMiseAJour("la mise à jour est signée par une autre clé (" +
                          texteIdentifiant(signature.identifiant) + ") que celle de cette version (" +
                          texteIdentifiant(cle.identifiant) + ")");
  }

  // Declared at this level because signe may become a view of it and is read after the block
  // below.
  std::array<unsigned char, crypto_generichash_BYTES_MAX> empreinte{};
  std::span<const unsigned char> signe = octets;
  if (signature.prehachee) {
    crypto_generichash(empreinte.data(), empreinte.size(), octets.data(), octets.size(), nullptr, 0);
    signe = empreinte;
  }
  if (crypto_sign_verify_detached(signature.signature.data(), signe.data(), signe.size(), cle.cle.data()) !=
      0) {
    throw ErreurMiseAJour("la signature ne correspond pas au fichier téléchargé");
  }

  // The signed message is the 64 signature bytes followed directly by the comment. For "version
  // publiée", 16 bytes in UTF-8, that makes 80 bytes.
  std::vector<unsigned char> global(signature.signature.begin(), signature.signature.end());
  global.insert(global.end(), signature.commentaireDeConfiance.begin(),
                signature.commentaireDeConfiance.end());
  if (crypto_sign_verify_detached(signature.signatureGlobale.data(), global.data(), global.size(),
                                  cle.cle.data()) != 0) {
    throw ErreurMiseAJour("le commentaire de confiance de la signature a été modifié");
  }
}

std::string texteIdentifiant(const IdentifiantCle& identifiant) {
  // minisign reads the 8 bytes as a little-endian number and prints it in upper-case hexadecimal,
  // without leading zeros: the same text lets the user find the key among theirs.
  constexpr char kChiffres[] = "0123456789ABCDEF";
  std::string texte;
  // Walks from the last byte to the first: 10 02 32 B5 58 A5 D4 04 gives "04D4A558B5320210", and
  // the leading zero is then cut. An id made of zeros has no other digit, hence the explicit "0".
  for (auto octet = identifiant.rbegin(); octet != identifiant.rend(); ++octet) {
    texte += kChiffres[*octet >> 4];
    texte += kChiffres[*octet & 0x0F];
  }
  const std::size_t premier = texte.find_first_not_of('0');
  return premier == std::string::npos ? "0" : texte.substr(premier);
}

}  // namespace nivoka::miseajour
