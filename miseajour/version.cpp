/*
 * Reads semantic versions strictly and puts them in order. lireVersion takes the text apart from
 * its end, build first, then pre-release, then the three numbers, and gives up at the first bad
 * piece. The comparison relies on that strictness: numeric identifiers have no leading zero, so
 * they can be compared as text.
 */
#include "version.h"

#include <charconv>

namespace nivoka::miseajour {

namespace {

bool estChiffres(std::string_view texte) {
  if (texte.empty()) return false;
  for (const char c : texte) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A numeric identifier: digits only, no leading zero, within 64 bits.
std::optional<std::uint64_t> lireNombre(std::string_view texte) {
  if (!estChiffres(texte) || (texte.size() > 1 && texte.front() == '0')) return std::nullopt;
  std::uint64_t valeur = 0;
  // A value past 64 bits, such as 18446744073709551616, comes back as an error instead of
  // wrapping.
  const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
  if (erreur != std::errc() || fin != texte.data() + texte.size()) return std::nullopt;
  return valeur;
}

bool identifiantValide(std::string_view identifiant) {
  if (identifiant.empty()) return false;
  for (const char c : identifiant) {
    const bool permis =
        (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
    if (!permis) return false;
  }
  return true;
}

// Empty pieces are kept so that callers can refuse them: "1..4" gives "1", "" and "4". The pieces
// are views into texte and must not outlive it.
std::vector<std::string_view> decouper(std::string_view texte, char separateur) {
  std::vector<std::string_view> parties;
  std::size_t debut = 0;
  while (true) {
    const std::size_t position = texte.find(separateur, debut);
    parties.push_back(
        texte.substr(debut, position == std::string_view::npos ? std::string_view::npos : position - debut));
    if (position == std::string_view::npos) return parties;
    debut = position + 1;
  }
}

std::strong_ordering comparerIdentifiants(const std::string& a, const std::string& b) {
  const bool aNombre = estChiffres(a);
  const bool bNombre = estChiffres(b);
  if (aNombre && bNombre) {
    // Without leading zeros, the longer number is the larger: "2" comes before "11". At equal
    // length, text order is numeric order.
    if (a.size() != b.size()) return a.size() <=> b.size();
    return a.compare(b) <=> 0;
  }
  // A numeric identifier always comes before an alphanumeric one.
  if (aNombre != bNombre) return aNombre ? std::strong_ordering::less : std::strong_ordering::greater;
  return a.compare(b) <=> 0;
}

}  // namespace

std::strong_ordering VersionSemantique::operator<=>(const VersionSemantique& autre) const {
  if (const auto ordre = majeur <=> autre.majeur; ordre != 0) return ordre;
  if (const auto ordre = mineur <=> autre.mineur; ordre != 0) return ordre;
  if (const auto ordre = correctif <=> autre.correctif; ordre != 0) return ordre;
  if (preversion.empty() || autre.preversion.empty()) {
    // The release itself comes after all of its pre-releases.
    return preversion.empty() <=> autre.preversion.empty();
  }
  for (std::size_t i = 0; i < preversion.size() && i < autre.preversion.size(); ++i) {
    if (const auto ordre = comparerIdentifiants(preversion[i], autre.preversion[i]); ordre != 0) return ordre;
  }
  // With all shared identifiers equal, the shorter list comes first: alpha before alpha.1.
  return preversion.size() <=> autre.preversion.size();
}

std::optional<VersionSemantique> lireVersion(std::string_view texte) {
  // Only one "v" goes; a second one stays and makes lireNombre fail.
  if (texte.starts_with('v')) texte.remove_prefix(1);
  // The build is removed before the search for a hyphen because it may contain one: 1.0.4+a-b has
  // no pre-release.
  if (const std::size_t plus = texte.find('+'); plus != std::string_view::npos) {
    for (const std::string_view identifiant : decouper(texte.substr(plus + 1), '.')) {
      if (!identifiantValide(identifiant)) return std::nullopt;
    }
    texte = texte.substr(0, plus);
  }
  std::string_view pre;
  if (const std::size_t tiret = texte.find('-'); tiret != std::string_view::npos) {
    pre = texte.substr(tiret + 1);
    // Refused here, since an empty pre means further down that there is no pre-release.
    if (pre.empty()) return std::nullopt;
    texte = texte.substr(0, tiret);
  }
  const std::vector<std::string_view> nombres = decouper(texte, '.');
  if (nombres.size() != 3) return std::nullopt;
  const auto majeur = lireNombre(nombres[0]);
  const auto mineur = lireNombre(nombres[1]);
  const auto correctif = lireNombre(nombres[2]);
  if (!majeur || !mineur || !correctif) return std::nullopt;

  VersionSemantique version{*majeur, *mineur, *correctif, {}};
  if (!pre.empty()) {
    for (const std::string_view identifiant : decouper(pre, '.')) {
      if (!identifiantValide(identifiant)) return std::nullopt;
      // Digits alone make a numeric identifier, so "01" is refused, while "0a" is accepted as
      // text.
      if (estChiffres(identifiant) && !lireNombre(identifiant)) return std::nullopt;
      version.preversion.emplace_back(identifiant);
    }
  }
  return version;
}

}  // namespace nivoka::miseajour
