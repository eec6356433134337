/*
 * Flattens the features of a pack into arrays that can be drawn directly, and converts that form
 * to bytes and back. Extraction appends positions, closes parts and then records one trace per
 * drawable feature, so traces refer to parts and parts to positions by index. Writing and reading
 * go through the same fields in the same order, with nothing in the bytes to name them. A change
 * to that order or to the layout of a stored struct therefore needs a new kVersionForme. Reading
 * checks the indices again before it hands the pack over.
 */
#include "terrain/carte/geometrie_pack.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "stockage/saisie.h"
#include "stockage/texte_fr.h"
#include "terrain/carte/geojson.h"

namespace nivoka {

namespace {

// Bumped whenever the binary form changes: an older form is rebuilt from the pack's text.
constexpr std::uint32_t kVersionForme = 1;

// Any other type, including a missing one, falls through to Point, so callers that need a single
// point must look at the type again.
Genre genreDe(const std::string& type) {
  if (type == "Polygon" || type == "MultiPolygon") return Genre::Polygone;
  if (type == "LineString" || type == "MultiLineString") return Genre::Ligne;
  return Genre::Point;
}

// A text property, or nullopt when absent or not a text.
std::optional<std::string> proprieteTexte(const Json& objet, std::string_view nom) {
  auto proprietes = objet.find("properties");
  if (proprietes == objet.end() || !proprietes->is_object()) return std::nullopt;
  auto valeur = proprietes->find(nom);
  if (valeur == proprietes->end() || !valeur->is_string()) return std::nullopt;
  return valeur->get<std::string>();
}

// Appends values as their bytes in memory, without converting byte order or layout. Lists and
// texts are preceded by a 64-bit count.
class Ecrivain {
 public:
  template <class T>
  void valeur(const T& v) {
    // Copying raw bytes is valid only for such types; a std::string, for instance, would store its
    // pointer instead of its text.
    static_assert(std::is_trivially_copyable_v<T>);
    octets_.append(reinterpret_cast<const char*>(&v), sizeof v);
  }
  template <class T>
  void tableau(const std::vector<T>& v) {
    valeur(static_cast<std::uint64_t>(v.size()));
    octets_.append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T));
  }
  void texte(std::string_view t) {
    valeur(static_cast<std::uint64_t>(t.size()));
    octets_.append(t);
  }
  // Moves the buffer out, so this must be the last call on the writer.
  std::string fin() { return std::move(octets_); }

 private:
  std::string octets_;
};

// Consumes the view from the front, in the order Ecrivain wrote it. After a false return the
// reading must be abandoned, because a count may already have been consumed.
class Lecteur {
 public:
  explicit Lecteur(std::string_view octets) : reste_(octets) {}
  template <class T>
  bool valeur(T& v) {
    if (reste_.size() < sizeof v) return false;
    // Copied rather than cast, since the bytes may sit at an address not aligned for T.
    std::memcpy(&v, reste_.data(), sizeof v);
    reste_.remove_prefix(sizeof v);
    return true;
  }
  template <class T>
  bool tableau(std::vector<T>& v) {
    std::uint64_t n = 0;
    // Dividing the remaining size avoids the overflow that n * sizeof(T) could have with a corrupt
    // count. With 20 bytes left and 8-byte values, at most 2 are accepted.
    if (!valeur(n) || n > reste_.size() / sizeof(T)) return false;
    v.resize(n);
    std::memcpy(v.data(), reste_.data(), n * sizeof(T));
    reste_.remove_prefix(n * sizeof(T));
    return true;
  }
  bool texte(std::string& t) {
    std::uint64_t n = 0;
    if (!valeur(n) || n > reste_.size()) return false;
    t.assign(reste_.substr(0, n));
    reste_.remove_prefix(n);
    return true;
  }
  bool fini() const { return reste_.empty(); }

 private:
  std::string_view reste_;
};

}  // namespace

void Boite::etendre(double longitude, double latitude) {
  // The first point replaces the zeros of the default box. Otherwise a box around (2, 13) would
  // stretch back to (0, 0).
  if (vide) {
    minLon = maxLon = longitude;
    minLat = maxLat = latitude;
    vide = false;
    return;
  }
  minLon = std::min(minLon, longitude);
  maxLon = std::max(maxLon, longitude);
  minLat = std::min(minLat, latitude);
  maxLat = std::max(maxLat, latitude);
}

void Boite::etendre(const Boite& autre) {
  // An empty box still holds zeros, which would wrongly pull this one towards (0, 0).
  if (autre.vide) return;
  etendre(autre.minLon, autre.minLat);
  etendre(autre.maxLon, autre.maxLat);
}

GeometriePack extraireGeometrie(const Json& features, std::string_view nom) {
  GeometriePack pack;
  pack.niveau = niveauPack(nom);
  for (const Json& objet : features) {
    auto geometrie = objet.find("geometry");
    if (!objet.is_object() || geometrie == objet.end() || !geometrie->is_object()) continue;
    Trace trace;
    trace.genre = genreDe(geometrie->value("type", std::string()));
    // debutsParties has one entry more than there are parts, so its size minus one is the index of
    // the next part.
    trace.premierePartie = static_cast<std::uint32_t>(pack.debutsParties.size() - 1);
    partiesGeometrie(
        *geometrie,
        [&](double longitude, double latitude) {
          pack.positions.push_back(longitude);
          pack.positions.push_back(latitude);
          trace.boite.etendre(longitude, latitude);
        },
        [&] {
          // Boundaries count positions, not doubles. A ring of 5 followed by a line of 2 gives 0,
          // 5, 7.
          const auto fin = static_cast<std::uint32_t>(pack.positions.size() / 2);
          // A part that received no position adds no boundary, so no empty part is recorded.
          if (fin == pack.debutsParties.back()) return;
          pack.debutsParties.push_back(fin);
          ++trace.nombreParties;
        });
    // An empty box means that no position was added, hence no part either: the feature can be
    // skipped with nothing to undo.
    if (trace.boite.vide) continue;
    pack.boite.etendre(trace.boite);
    pack.traces.push_back(trace);
    // The exact type is tested because genreDe also answers Point for a MultiPoint, which has no
    // single place to name.
    if (trace.genre == Genre::Point && geometrie->value("type", std::string()) == "Point") {
      auto nomLieu = proprieteTexte(objet, "name");
      auto lieu = proprieteTexte(objet, "place");
      if (nomLieu && !nomLieu->empty() && lieu) {
        std::string propre = sansBlancs(*nomLieu);
        // The trace's first part gives the index of its point. Positions hold longitude first,
        // hence the swapped indices when the locality is filled.
        const double* position = &pack.positions[2 * pack.debutsParties[trace.premierePartie]];
        pack.localites.push_back({propre, minusculesFr(propre), *lieu, position[1], position[0]});
      }
    }
    // Labels are made only for polygons of a pack whose name gave an administrative level;
    // shapeName serves when name is absent or empty.
    if (trace.genre == Genre::Polygone && pack.niveau > 0) {
      auto nomAdmin = proprieteTexte(objet, "name");
      if (!nomAdmin || nomAdmin->empty()) nomAdmin = proprieteTexte(objet, "shapeName");
      if (nomAdmin && !nomAdmin->empty()) {
        pack.etiquettes.push_back({*nomAdmin, (trace.boite.minLat + trace.boite.maxLat) / 2,
                                   (trace.boite.minLon + trace.boite.maxLon) / 2});
      }
    }
  }
  return pack;
}

std::string ecrireGeometrie(const GeometriePack& pack) {
  Ecrivain e;
  e.valeur(kVersionForme);
  e.valeur(static_cast<std::int32_t>(pack.niveau));
  e.valeur(pack.boite);
  e.tableau(pack.traces);
  e.tableau(pack.debutsParties);
  e.tableau(pack.positions);
  // Localities contain texts, so they are written field by field after their count rather than as
  // one block.
  e.valeur(static_cast<std::uint64_t>(pack.localites.size()));
  for (const Localite& l : pack.localites) {
    e.texte(l.nom);
    e.texte(l.nomMinuscules);
    e.texte(l.genre);
    e.valeur(l.latitude);
    e.valeur(l.longitude);
  }
  e.valeur(static_cast<std::uint64_t>(pack.etiquettes.size()));
  for (const EtiquetteAdmin& etiquette : pack.etiquettes) {
    e.texte(etiquette.nom);
    e.valeur(etiquette.latitude);
    e.valeur(etiquette.longitude);
  }
  return e.fin();
}

std::optional<GeometriePack> lireGeometrie(std::string_view octets) {
  Lecteur l(octets);
  GeometriePack pack;
  std::uint32_t version = 0;
  std::int32_t niveau = 0;
  // The version is tested first, so an older form is given up before any of its fields is
  // interpreted.
  if (!l.valeur(version) || version != kVersionForme || !l.valeur(niveau) || !l.valeur(pack.boite) ||
      !l.tableau(pack.traces) || !l.tableau(pack.debutsParties) || !l.tableau(pack.positions)) {
    return std::nullopt;
  }
  pack.niveau = niveau;
  std::uint64_t n = 0;
  // Each record takes more than one byte, so a count above the size of the whole form is corrupt.
  // The test comes before resize, which would otherwise allocate for it.
  if (!l.valeur(n) || n > octets.size()) return std::nullopt;
  pack.localites.resize(n);
  for (Localite& loc : pack.localites) {
    if (!l.texte(loc.nom) || !l.texte(loc.nomMinuscules) || !l.texte(loc.genre) || !l.valeur(loc.latitude) ||
        !l.valeur(loc.longitude)) {
      return std::nullopt;
    }
  }
  if (!l.valeur(n) || n > octets.size()) return std::nullopt;
  pack.etiquettes.resize(n);
  for (EtiquetteAdmin& etiquette : pack.etiquettes) {
    if (!l.texte(etiquette.nom) || !l.valeur(etiquette.latitude) || !l.valeur(etiquette.longitude)) {
      return std::nullopt;
    }
  }
  // Parts and traces must point inside the positions they index.
  if (!l.fini() || pack.debutsParties.empty() || pack.debutsParties.back() * 2 != pack.positions.size())
    return std::nullopt;
  for (const Trace& trace : pack.traces) {
    // Added in 64 bits because a 32-bit sum could wrap: 4294967295 + 2 would become 1 and pass.
    if (std::uint64_t{trace.premierePartie} + trace.nombreParties > pack.debutsParties.size() - 1)
      return std::nullopt;
  }
  for (std::size_t i = 1; i < pack.debutsParties.size(); ++i) {
    // Starts that never decrease give each part a length of zero or more.
    if (pack.debutsParties[i] < pack.debutsParties[i - 1]) return std::nullopt;
  }
  return pack;
}

}  // namespace nivoka
