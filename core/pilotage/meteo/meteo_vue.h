#pragma once

#include <string>
#include <string_view>

#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;

// The chosen town: the stored one when it reads as a town, else Niamey.
Json villeChoisie(const Magasin& magasin);

// The weather screen as it stands: the chosen town, the stored forecast (its cards, current conditions,
// days and risks, with its update line), and the error of the last download when `erreur` is not empty
// (the network's text, or the service's answer as read). Only reads.
Json ecranMeteo(const Magasin& magasin, std::string_view erreur);

}  // namespace nivoka
