/*
 * Turns decoded map geometry into path strings (M, L, h and Z commands) and into JSON lists of
 * labels with drawing positions. `dessinerPack` drops a shape by its layer switch and then by its
 * bounding box, projects the points of the rest with `projeter`, and sends rings and lines to
 * `ajouterPartie` and dots to `ajouterDisque`. The two label functions work apart from it: each
 * keeps a list of places already taken, and a name too near one of them is skipped, so the order
 * of the packs decides which names win.
 */
#include "terrain/carte/dessin_carte.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace nivoka {

namespace {

// The frame the background is drawn in, with a margin so that strokes crossing its edge stay whole.
constexpr double kGauche = 12, kDroite = 888, kHaut = 12, kBas = 418;
// Successive points closer than this (in units) are one: a 12 MiB pack seen whole stays a few
// thousand points.
constexpr double kPasMin = 1.0;

// Writes one decimal at most and drops it for whole values: 12.34 gives "12.3" and 12.04 gives
// "12". The test against 0 replaces a negative zero, so -0.04 gives "0" rather than "-0".
// `to_chars` ignores the locale, which keeps the decimal mark a point, as path data needs.
void ajouterNombre(std::string& sortie, double valeur) {
  char tampon[32];
  const double arrondi = std::round(valeur * 10) / 10;
  auto [fin, erreur] = std::to_chars(tampon, tampon + sizeof tampon, arrondi == 0 ? 0.0 : arrondi,
                                     std::chars_format::fixed, arrondi == std::round(arrondi) ? 0 : 1);
  if (erreur == std::errc()) sortie.append(tampon, fin);
}

void ajouterPoint(std::string& sortie, char commande, const Point2& p) {
  sortie += commande;
  ajouterNombre(sortie, p.x);
  sortie += ' ';
  ajouterNombre(sortie, p.y);
}

// The view's rectangle in degrees, the whole 900 × 430 drawing.
struct Fenetre {
  // `dLon` degrees span 360 units and `dLat` degrees span 165, so the half-drawing of 450 by 215
  // units reaches further than they do: with `dLon` = 4 the window extends 5 degrees on each side
  // of the centre.
  double minLon, maxLon, minLat, maxLat;
  explicit Fenetre(const Vue& vue)
      : minLon(vue.centreLon - vue.dLon * 450 / 360),
        maxLon(vue.centreLon + vue.dLon * 450 / 360),
        minLat(vue.centreLat - vue.dLat * 215 / 165),
        maxLat(vue.centreLat + vue.dLat * 215 / 165) {}
  // Boxes that only share an edge count as touching. An empty box never does, whatever its limits
  // hold.
  bool touche(const Boite& b) const {
    return !b.vide && b.maxLon >= minLon && b.minLon <= maxLon && b.maxLat >= minLat && b.minLat <= maxLat;
  }
};

// One ring or line; rings are closed, lines left open. Parts that shrink to a point are left out.
void ajouterPartie(std::string& sortie, const double* positions, std::size_t nombre, const Vue& vue,
                   bool ferme) {
  // The string already holds earlier parts, so the start of this one is remembered to allow
  // cutting it off alone.
  const std::size_t debut = sortie.size();
  Point2 dernier{};
  std::size_t gardes = 0;
  for (std::size_t i = 0; i < nombre; ++i) {
    const Point2 p = projeter(vue, positions[2 * i], positions[2 * i + 1]);
    const bool extremite = i + 1 == nombre;
    // The distance is |dx| + |dy| from the last point kept, not from the previous point read, so
    // small steps add up: with steps of 0.4 the third one, at 1.2, is written. The last point of
    // an open line is written even when close if only one point was kept, so a very short road
    // keeps its two ends.
    if (gardes > 0 && std::fabs(p.x - dernier.x) + std::fabs(p.y - dernier.y) < kPasMin &&
        !(extremite && !ferme && gardes == 1))
      continue;
    ajouterPoint(sortie, gardes == 0 ? 'M' : 'L', p);
    dernier = p;
    ++gardes;
  }
  // A ring needs three kept points to enclose anything and a line needs two; with fewer, what was
  // written for this part is taken back.
  if (gardes < (ferme ? 3u : 2u)) {
    sortie.resize(debut);
    return;
  }
  if (ferme) sortie += 'Z';
}

bool dansLeCadre(const Point2& p) { return p.x >= kGauche && p.x <= kDroite && p.y >= kHaut && p.y <= kBas; }

// A dot is a line of no length: drawn with round caps 4.8 units wide, it is a disc of radius 2.4 in a
// few bytes.
void ajouterDisque(std::string& sortie, const Point2& p) {
  ajouterPoint(sortie, 'M', p);
  sortie += "h0";
}

}  // namespace

CalquePack dessinerPack(const GeometriePack& pack, const Vue& vue, const Couches& couches) {
  CalquePack calque;
  const Fenetre fenetre(vue);
  // Level 2 polygons need both switches, so turning `regions` off hides the departments too.
  const bool polygones = couches.regions && (pack.niveau != 2 || couches.departements);
  for (const Trace& trace : pack.traces) {
    const bool voulu = trace.genre == Genre::Polygone ? polygones
                       : trace.genre == Genre::Ligne  ? couches.routes
                                                      : couches.villages;
    // The box test comes before any projection, which spares the cost of every point of a shape
    // far from the view.
    if (!voulu || !fenetre.touche(trace.boite)) continue;
    for (std::uint32_t i = 0; i < trace.nombreParties; ++i) {
      // The entry after a part's start is its end, so the table must hold one more entry than
      // there are parts. Starts count points while `positions` holds two numbers per point: with
      // starts 0, 5, 9 the second part is points 5 to 8 and begins at number 10.
      const std::uint32_t debut = pack.debutsParties[trace.premierePartie + i];
      const std::uint32_t fin = pack.debutsParties[trace.premierePartie + i + 1];
      const double* positions = pack.positions.data() + 2 * std::size_t{debut};
      if (trace.genre == Genre::Polygone) {
        ajouterPartie(calque.polygones, positions, fin - debut, vue, true);
      } else if (trace.genre == Genre::Ligne) {
        ajouterPartie(calque.lignes, positions, fin - debut, vue, false);
      } else {
        for (std::uint32_t k = 0; k < fin - debut; ++k) {
          const Point2 p = projeter(vue, positions[2 * k], positions[2 * k + 1]);
          if (dansLeCadre(p)) ajouterDisque(calque.points, p);
        }
      }
    }
  }
  return calque;
}

std::string cheminAnneau(const Json& ring, const Vue& vue) {
  std::string chemin;
  for (const Json& position : ring) {
    // One malformed position empties the whole path instead of leaving a false outline. An empty
    // ring also gives "".
    if (!position.is_array() || position.size() < 2 || !position[0].is_number() || !position[1].is_number())
      return "";
    ajouterPoint(chemin, chemin.empty() ? 'M' : 'L',
                 projeter(vue, position[0].get<double>(), position[1].get<double>()));
  }
  if (!chemin.empty()) chemin += 'Z';
  return chemin;
}

std::size_t longueurNom(std::string_view nom) {
  // JavaScript counts UTF-16 units: characters beyond U+FFFF count two.
  std::size_t longueur = 0;
  // Bytes of the form 10xxxxxx continue a character and are not counted: "Thiès" is 6 bytes but
  // counts 5.
  for (unsigned char c : nom) {
    if ((c & 0xC0) != 0x80) ++longueur;
    if (c >= 0xF0) ++longueur;
  }
  return longueur;
}

Json nomsLocalites(const std::vector<const GeometriePack*>& packs, const Vue& vue) {
  Json noms = Json::array();
  std::vector<Point2> places;
  for (const GeometriePack* pack : packs) {
    for (const Localite& localite : pack->localites) {
      // The limit covers all packs together, so later packs may give no name at all.
      if (noms.size() >= kNomsLocalitesMax) return noms;
      if (std::fabs(localite.latitude - vue.centreLat) > 1.12 * vue.dLat ||
          std::fabs(localite.longitude - vue.centreLon) > 1.12 * vue.dLon)
        continue;
      const Point2 p = projeter(vue, localite.longitude, localite.latitude);
      // Room asked for grows by 5 units per character, held between 48 and 110: 6 characters give
      // 48, 15 give 75, 30 give 110. Only the new name's length counts, not that of the names
      // already placed.
      const double ecart =
          std::max(48.0, std::min(110.0, 5.0 * static_cast<double>(longueurNom(localite.nom))));
      // Both distances must be short for a clash, so two names may share the same x when they are
      // at least 19 units apart in height.
      const bool serre = std::any_of(places.begin(), places.end(), [&](const Point2& q) {
        return std::fabs(q.x - p.x) < ecart && std::fabs(q.y - p.y) < 19;
      });
      if (serre) continue;
      places.push_back(p);
      noms.push_back({{"nom", localite.nom},
                      {"genre", localite.genre},
                      {"latitude", localite.latitude},
                      {"longitude", localite.longitude},
                      {"x", std::round(p.x * 10) / 10},
                      {"y", std::round(p.y * 10) / 10}});
    }
  }
  return noms;
}

Json nomsAdministratifs(const std::vector<const GeometriePack*>& packs, const Vue& vue,
                        const Couches& couches, double zoom) {
  Json noms = Json::array();
  if (!couches.regions) return noms;
  std::vector<Point2> places;
  for (const GeometriePack* pack : packs) {
    // Every level other than 1 follows the department switches and appears only from zoom 3.
    const bool voulu = pack->niveau == 1 ? couches.nomsRegions
                                         : couches.departements && couches.nomsDepartements && zoom >= 3;
    if (!voulu) continue;
    const double ecartX = pack->niveau == 2 ? 75 : 90;
    for (const EtiquetteAdmin& etiquette : pack->etiquettes) {
      if (noms.size() >= kNomsAdministratifsMax) return noms;
      if (std::fabs(etiquette.latitude - vue.centreLat) > vue.dLat ||
          std::fabs(etiquette.longitude - vue.centreLon) > vue.dLon)
        continue;
      const Point2 p = projeter(vue, etiquette.longitude, etiquette.latitude);
      // `places` is shared by all packs, so a region name placed first can push out a department
      // name, and the reverse if the packs come in the other order.
      const bool serre = std::any_of(places.begin(), places.end(), [&](const Point2& q) {
        return std::fabs(q.x - p.x) < ecartX && std::fabs(q.y - p.y) < 18;
      });
      if (serre) continue;
      places.push_back(p);
      noms.push_back({{"nom", etiquette.nom},
                      {"niveau", pack->niveau},
                      {"x", std::round(p.x * 10) / 10},
                      {"y", std::round(p.y * 10) / 10}});
    }
  }
  return noms;
}

}  // namespace nivoka
