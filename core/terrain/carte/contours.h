#pragma once

#include <string>
#include <string_view>

#include "api/resultat.h"
#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;
class Horloge;

// Pond outlines (`contoursSig`): one polygon per pond `code`, imported from a GeoJSON file.

inline constexpr const char* kSourceContour = "GeoJSON importé (KML Google Earth converti, relevé GPS…)";

// The outline record {code, name, ring, source} the file gives, checked in order against the ponds
// (records with a text `code`); the first failed check's message otherwise.
Resultat<Json> validerContour(const Json& valeur, const Json& bassins);

// Area in hectares of a closed ring of [longitude, latitude] pairs, on a plane tangent at the ring's
// mean latitude.
double surfacePolygoneHa(const Json& ring);

// The stored outlines the map uses: objects with a text `code` and a list `ring`.
bool estContourLisible(const Json& element);

// Replaces the outline of the same code and puts the new one last; every other stored element stays in
// its place. Refused with "Import impossible." when the stored list is unreadable or the write fails.
Resultat<Json> enregistrerContour(Magasin& magasin, const Horloge& horloge, std::string_view octets);
// Removes the outline of that code. Refused when the stored list is unreadable or the write fails.
std::optional<Refus> retirerContour(Magasin& magasin, const Horloge& horloge, std::string_view code);

}  // namespace nivoka
