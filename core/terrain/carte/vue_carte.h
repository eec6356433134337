#pragma once

#include <optional>
#include <string>
#include <vector>

#include "stockage/json_texte.h"
#include "terrain/carte/geometrie_pack.h"

namespace nivoka {

// Where the map looks and how it projects: a drawing of 900 × 430 units centred on (450, 215).

struct Vue {
  double centreLat = 0, centreLon = 0;
  double dLat = 0.1, dLon = 0.1;  // half-ranges in degrees
};

struct Point2 {
  double x = 0, y = 0;
};

inline Point2 projeter(const Vue& vue, double longitude, double latitude) {
  return {450 + (longitude - vue.centreLon) / vue.dLon * 360,
          215 - (latitude - vue.centreLat) / vue.dLat * 165};
}

// The view's state as the page holds it (in memory only).
struct EtatCarte {
  double zoom = 1;
  double panLat = 0, panLon = 0;
  bool vueFond = true;  // "fond" rather than "bassins"
  std::optional<Localite> localite;
  std::optional<Boite> contour;  // the focused outline's bounding box
};

// A geolocated pond as the map places it.
struct PositionBassin {
  double latitude = 0, longitude = 0;
};

// What the view needs of the geolocated ponds: how many, the sums of their positions and their box.
struct EtendueBassins {
  long long nombre = 0;
  double sommeLat = 0, sommeLon = 0;
  Boite boite;
};

// The view centre and half-ranges by priority: outline focus, locality focus, background, ponds (their
// mean position, ranges 2.5 × the largest distance from it); then divided by the zoom and moved by the
// pan offset.
Vue calculerVue(const EtatCarte& etat, const Boite& fond, const EtendueBassins& bassins);

}  // namespace nivoka
