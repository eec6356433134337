#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nivoka {

struct FichierEmbarque {
  std::string contenu;
  std::string typeMime;
};

// The decompressed bytes of one page file ("/index.html", "/assets/…"); nullopt when the path is not in
// the table, so that nothing outside the built page can be served.
std::optional<FichierEmbarque> fichierEmbarque(std::string_view chemin);

}  // namespace nivoka
