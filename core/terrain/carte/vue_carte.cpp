/*
 * Turns the page's map state into the centre and half-ranges that projeter divides by, taking them
 * from one source and then applying zoom and pan.
 */
#include "terrain/carte/vue_carte.h"

#include <algorithm>
#include <cmath>

namespace nivoka {

Vue calculerVue(const EtatCarte& etat, const Boite& fond, const EtendueBassins& bassins) {
  Vue vue;
  if (etat.contour && !etat.contour->vide) {
    const Boite& b = *etat.contour;
    vue.centreLat = (b.minLat + b.maxLat) / 2;
    vue.centreLon = (b.minLon + b.maxLon) / 2;
    // An outline 0.01° high and 0.02° wide gives 0.02 × 1.8 = 0.036 on both axes; the 0.001 floor
    // keeps a point-like outline from giving a zero range.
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
    // The larger scale wins so that both axes fit: a box of 2° by 2° gives h = w = 1.12, s = 1.12
    // / 165, hence dLat 1.12 and dLon about 2.44.
    const double s = std::max(h / 165, w / 360);
    vue.dLat = s * 165;
    vue.dLon = s * 360;
  } else if (bassins.nombre > 0) {
    const auto n = static_cast<double>(bassins.nombre);
    vue.centreLat = bassins.sommeLat / n;
    vue.centreLon = bassins.sommeLon / n;
    // A single pond has no spread, so the default half-ranges stay.
    if (bassins.nombre >= 2) {
      // The farthest position from the mean is one of the box's edges.
      const Boite& b = bassins.boite;
      const double ecartLat = std::max(b.maxLat - vue.centreLat, vue.centreLat - b.minLat);
      const double ecartLon = std::max(b.maxLon - vue.centreLon, vue.centreLon - b.minLon);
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
