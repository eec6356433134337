/*
 * Picks the first available subject, derives a centre and half-ranges from it, then applies zoom
 * and pan. With no subject, the defaults of Vue remain.
 */
#include "terrain/carte/vue_carte.h"

#include <algorithm>
#include <cmath>

namespace nivoka {

Vue calculerVue(const EtatCarte& etat, const Boite& fond, const std::vector<PositionBassin>& bassins) {
  Vue vue;
  if (etat.contour && !etat.contour->vide) {
    const Boite& b = *etat.contour;
    vue.centreLat = (b.minLat + b.maxLat) / 2;
    vue.centreLon = (b.minLon + b.maxLon) / 2;
    // The larger span serves both axes: an outline 0.01° across gets half-ranges of 0.018°.
    vue.dLat = vue.dLon = std::max({0.001, b.maxLat - b.minLat, b.maxLon - b.minLon}) * 1.8;
  } else if (etat.localite) {
    vue.centreLat = etat.localite->latitude;
    vue.centreLon = etat.localite->longitude;
    vue.dLat = vue.dLon = 0.075;
  } else if (etat.vueFond && !fond.vide) {
    vue.centreLat = (fond.minLat + fond.maxLat) / 2;
    vue.centreLon = (fond.minLon + fond.maxLon) / 2;
    const double h = std::max(0.1, (fond.maxLat - fond.minLat) / 2 * 1.12);
    const double w = std::max(0.1, (fond.maxLon - fond.minLon) / 2 * 1.12);
    // 165 and 360 are the factors of projeter. Sharing one scale keeps a degree the same length on
    // both axes: h = 1.65 and w = 1.8 give s = 0.01, so dLat = 1.65 and dLon = 3.6.
    const double s = std::max(h / 165, w / 360);
    vue.dLat = s * 165;
    vue.dLon = s * 360;
  } else if (!bassins.empty()) {
    double lat = 0, lon = 0;
    for (const PositionBassin& b : bassins) lat += b.latitude, lon += b.longitude;
    const auto n = static_cast<double>(bassins.size());
    vue.centreLat = lat / n;
    vue.centreLon = lon / n;
    // A single pond has no spread, so it keeps the default half-ranges.
    if (bassins.size() >= 2) {
      double ecartLat = 0, ecartLon = 0;
      for (const PositionBassin& b : bassins) {
        ecartLat = std::max(ecartLat, std::fabs(b.latitude - vue.centreLat));
        ecartLon = std::max(ecartLon, std::fabs(b.longitude - vue.centreLon));
      }
      vue.dLat = std::max(0.02, 2.5 * ecartLat);
      vue.dLon = std::max(0.02, 2.5 * ecartLon);
    }
  }
  vue.dLat /= etat.zoom;
  vue.dLon /= etat.zoom;
  vue.centreLat += etat.panLat;
  vue.centreLon += etat.panLon;
  return vue;
}

}  // namespace nivoka
