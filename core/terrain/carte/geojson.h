#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "api/resultat.h"
#include "stockage/json_texte.h"

namespace nivoka {

// Reading the GeoJSON files the user imports into the map: background packs (regions, departments,
// roads, villages) and pond outlines.

inline constexpr const char* kImportImpossible = "Import impossible.";
inline constexpr const char* kGeoJsonInvalide = "GeoJSON invalide.";
inline constexpr const char* kNombreHorsLimites = "JSON illisible : un nombre est hors limites.";

// The file's bytes as JSON. A text that is not valid UTF-8 is refused with kImportImpossible; a text
// nested deeper than kProfondeurMaxJson or that is not JSON is refused with a French parse message,
// before any nested value is built, and one holding a number no double holds (1e999) with
// kNombreHorsLimites. A leading byte-order mark is skipped.
Resultat<Json> lireFichierGeoJson(std::string_view octets);

// The bytes of a file sent by the page in Base64; nullopt when the text is not Base64.
std::optional<std::string> octetsDeBase64(std::string_view base64);

// Administrative level of a pack from its file name: 2 (departments), 1 (regions) or 0.
int niveauPack(std::string_view nom);

// Walks the `coordinates` of a geometry at most 8 arrays deep and hands over each valid position
// (finite, |longitude| ≤ 180, |latitude| ≤ 90), stopping once more than 300 000 were handed over. A
// GeometryCollection or an unknown type yields none. Answers how many were handed over.
inline constexpr int kProfondeurPositions = 8;
inline constexpr std::size_t kPositionsMax = 300'000;
std::size_t positionsGeometrie(const Json& geometrie,
                               const std::function<void(double longitude, double latitude)>& recevoir);
// The same walk, told where each innermost list of positions ends (a ring, a line, the points of a
// MultiPoint), so that drawing keeps rings and lines apart.
std::size_t partiesGeometrie(const Json& geometrie,
                             const std::function<void(double longitude, double latitude)>& recevoir,
                             const std::function<void()>& finPartie);

// The features a background pack keeps: those of a FeatureCollection (or the single Feature) that are
// Features with a drawable geometry yielding at least one valid position. Refusals in the import's order.
inline constexpr std::size_t kObjetsMaxPack = 30'000;
Resultat<Json> validerPack(const Json& valeur);

}  // namespace nivoka
