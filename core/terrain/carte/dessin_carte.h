#pragma once

#include <string>
#include <vector>

#include "stockage/json_texte.h"
#include "terrain/carte/geometrie_pack.h"
#include "terrain/carte/vue_carte.h"

namespace nivoka {

// The drawing of one view, built here so that the page only lays out what it receives: path data in
// drawing units (projected, outside the frame left out, points closer than a fraction of a unit merged)
// and the names that survive thinning.

struct Couches {
  bool regions = true;           // "Régions et limites"
  bool nomsRegions = true;       // "Noms des régions"
  bool departements = true;      // "Départements (ADM2)"
  bool nomsDepartements = true;  // "Noms des départements (zoom)"
  bool routes = true;
  bool villages = true;
  bool bassins = true;
  bool noms = true;      // "Afficher les noms sur la carte"
  bool contours = true;  // "Afficher les contours"
};

// Path data of one pack's polygons (even-odd rings), lines and points (each a line of no length, a dot
// once drawn with round caps 4.8 wide).
struct CalquePack {
  std::string polygones, lignes, points;
};
CalquePack dessinerPack(const GeometriePack& pack, const Vue& vue, const Couches& couches);

// Path data of a ring of [longitude, latitude] pairs.
std::string cheminAnneau(const Json& ring, const Vue& vue);

inline constexpr std::size_t kNomsLocalitesMax = 90;
inline constexpr std::size_t kNomsAdministratifsMax = 85;

// [{nom, genre, latitude, longitude, x, y}] of the localities drawn, in pack order.
Json nomsLocalites(const std::vector<const GeometriePack*>& packs, const Vue& vue);
// [{nom, niveau, x, y}] of the administrative names drawn.
Json nomsAdministratifs(const std::vector<const GeometriePack*>& packs, const Vue& vue,
                        const Couches& couches, double zoom);

// The length of a name as the thinning counts it: its characters, not its bytes.
std::size_t longueurNom(std::string_view nom);

}  // namespace nivoka
