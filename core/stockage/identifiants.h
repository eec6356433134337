#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nivoka {

// A random version-4 UUID, lower case, 36 characters with hyphens.
std::string nouvelIdentifiant();

}  // namespace nivoka

namespace nivoka {

// A secret of `octets` random bytes written in lower-case hexadecimal (access tokens).
std::string jetonAleatoire(std::size_t octets = 32);

// Compares two secrets in a time that does not depend on where they differ.
bool memesSecrets(std::string_view a, std::string_view b);

}  // namespace nivoka
