#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stockage/json_texte.h"

namespace nivoka {

// What the map draws of a background pack, extracted once at import from its features: every ring,
// line and point as flat coordinates, the named localities and the administrative labels. Kept beside
// the pack's JSON text so that drawing a view never parses the pack again.

struct Boite {
  double minLon = 0, minLat = 0, maxLon = 0, maxLat = 0;
  bool vide = true;
  void etendre(double longitude, double latitude);
  void etendre(const Boite& autre);
};

enum class Genre : std::uint8_t { Polygone, Ligne, Point };

// One feature: its parts (rings of a polygon, lines, points) in `GeometriePack::parties`.
struct Trace {
  Genre genre = Genre::Point;
  Boite boite;
  std::uint32_t premierePartie = 0;
  std::uint32_t nombreParties = 0;
};

struct Localite {
  std::string nom;  // trimmed
  std::string nomMinuscules;
  std::string genre;  // the `place` property
  double latitude = 0, longitude = 0;
};

struct EtiquetteAdmin {
  std::string nom;
  double latitude = 0, longitude = 0;  // centre of the feature's bounding box
};

struct GeometriePack {
  int niveau = 0;
  Boite boite;  // of every valid position
  std::vector<Trace> traces;
  // Part i holds the positions debutsParties[i] to debutsParties[i + 1] (excluded) of `positions`,
  // stored longitude, latitude, longitude…
  std::vector<std::uint32_t> debutsParties{0};
  std::vector<double> positions;
  std::vector<Localite> localites;
  std::vector<EtiquetteAdmin> etiquettes;
};

// From the kept features of a pack named `nom`.
GeometriePack extraireGeometrie(const Json& features, std::string_view nom);

// A compact binary form kept in the store; lireGeometrie answers nullopt for a form it cannot read.
std::string ecrireGeometrie(const GeometriePack& geometrie);
std::optional<GeometriePack> lireGeometrie(std::string_view octets);

}  // namespace nivoka
