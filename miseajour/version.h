#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nivoka::miseajour {

// A semantic version, MAJEUR.MINEUR.CORRECTIF with an optional pre-release (-beta.2) and build (+abc);
// a leading "v" is accepted, as tags often carry one.
struct VersionSemantique {
  std::uint64_t majeur = 0;
  std::uint64_t mineur = 0;
  std::uint64_t correctif = 0;
  std::vector<std::string> preversion;

  // Semantic-version precedence: numbers compared as numbers (1.0.10 > 1.0.9), a pre-release before
  // its release, build metadata ignored.
  std::strong_ordering operator<=>(const VersionSemantique& autre) const;
  bool operator==(const VersionSemantique& autre) const { return (*this <=> autre) == 0; }
};

// Nothing when the text is not a semantic version.
std::optional<VersionSemantique> lireVersion(std::string_view texte);

}  // namespace nivoka::miseajour
