#pragma once

#include <string>

namespace nivoka {

// A random version-4 UUID, lower case, 36 characters with hyphens.
std::string nouvelIdentifiant();

}  // namespace nivoka
