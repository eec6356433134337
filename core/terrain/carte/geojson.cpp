/*
 * Turns the bytes of an imported file into checked GeoJSON. lireFichierGeoJson goes from bytes to
 * a JSON value, refusing bad encoding and deep nesting before it parses; validerPack then picks
 * the features worth keeping from that value. Both the filter and the drawing side rest on one
 * recursive walk, Parcours, which bounds depth and number of positions and reports through
 * callbacks. niveauPack works apart from this, on the file name alone. Failures come back as a
 * Refus with a French message or as an empty optional.
 */
#include "terrain/carte/geojson.h"

#include <array>
#include <cmath>
#include <cstdint>

#include <sodium.h>

#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

constexpr const char* kCollectionAttendue =
    "Importer une FeatureCollection GeoJSON de 30 000 objets maximum.";
constexpr const char* kAucunObjet = "Aucun objet géographique valide dans ce fichier.";
constexpr const char* kTropProfond = "JSON illisible : imbrication trop profonde.";

constexpr std::array<std::string_view, 6> kTypesDessinables = {
    "Point", "MultiPoint", "LineString", "MultiLineString", "Polygon", "MultiPolygon"};

// Well-formed UTF-8: no stray continuation byte, no overlong form, no surrogate, nothing above U+10FFFF.
bool estUtf8Valide(std::string_view texte) {
  const auto* octet = reinterpret_cast<const unsigned char*>(texte.data());
  const auto* fin = octet + texte.size();
  while (octet < fin) {
    const unsigned char c = *octet;
    if (c < 0x80) {
      ++octet;
      continue;
    }
    int suite = 0;
    std::uint32_t point = 0;
    std::uint32_t minimum = 0;
    // The lead byte gives the number of continuation bytes, the first bits of the code point and
    // the smallest value that length may encode. C0 80 decodes to 0, below 0x80, and is refused as
    // overlong.
    if ((c & 0xE0) == 0xC0) {
      suite = 1, point = c & 0x1F, minimum = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      suite = 2, point = c & 0x0F, minimum = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      suite = 3, point = c & 0x07, minimum = 0x10000;
    } else {
      return false;
    }
    // Checked before reading ahead: a sequence cut short by the end of the text would otherwise be
    // read past its last byte.
    if (fin - octet <= suite) return false;
    for (int i = 1; i <= suite; ++i) {
      if ((octet[i] & 0xC0) != 0x80) return false;
      point = (point << 6) | (octet[i] & 0x3F);
    }
    if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
    octet += suite + 1;
  }
  return true;
}

bool estNombre(const Json& valeur) { return valeur.is_number(); }

// True when `nom` holds `mot` (any letter case) at its start or after "-", "_" or a space, followed by
// the end, "-", "_", "." or a space.
bool contientMotNiveau(std::string_view nom, std::string_view mot) {
  const std::string minuscules = minusculesFr(nom);
  const std::string cherche = minusculesFr(mot);
  // Every occurrence is tried, because an early one may be glued to other letters while a later
  // one stands alone, as in "xadm2_adm2".
  for (std::size_t debut = minuscules.find(cherche); debut != std::string::npos;
       debut = minuscules.find(cherche, debut + 1)) {
    const bool avantOk =
        debut == 0 || std::string_view("-_ ").find(minuscules[debut - 1]) != std::string::npos;
    const std::size_t apres = debut + cherche.size();
    const bool apresOk =
        apres == minuscules.size() || std::string_view("-_. ").find(minuscules[apres]) != std::string::npos;
    if (avantOk && apresOk) return true;
  }
  return false;
}

// "8", any one character, then "REGIONS" (any letter case), as in "8_REGIONS" or "8 régions" written
// without the accent.
bool contientHuitRegions(std::string_view nom) {
  const std::string minuscules = minusculesFr(nom);
  for (std::size_t huit = minuscules.find('8'); huit != std::string::npos;
       huit = minuscules.find('8', huit + 1)) {
    // "any one character" is one character, not one byte.
    std::size_t suite = huit + 1;
    if (suite >= minuscules.size()) break;
    const auto premier = static_cast<unsigned char>(minuscules[suite]);
    // The lead byte gives the length of the character to skip. In "8_regions" the "_" takes one
    // byte, so the comparison starts at index 2.
    suite += premier < 0x80 ? 1 : premier >= 0xF0 ? 4 : premier >= 0xE0 ? 3 : 2;
    if (minuscules.compare(suite, 7, "regions") == 0) return true;
  }
  return false;
}

// One walk over nested coordinate arrays. The count is shared by all levels of the recursion, so
// the limit holds for the whole geometry and not for each ring. The callbacks are held by
// reference and must outlive the walk.
struct Parcours {
  const std::function<void(double, double)>& recevoir;
  const std::function<void()>& finPartie;
  std::size_t nombre = 0;

  void parcourir(const Json& valeur, int profondeur) {
    // The test is "more than", so the walk ends after kPositionsMax + 1 positions; a caller can
    // thus tell a cut geometry from one that holds exactly the limit.
    if (!valeur.is_array() || profondeur > kProfondeurPositions || nombre > kPositionsMax) return;
    // An array that starts with two numbers is a position, whatever follows: [2, 13, 250] gives
    // longitude 2 and latitude 13. One out of range is skipped without ending its part, so its
    // neighbours become consecutive.
    if (valeur.size() >= 2 && estNombre(valeur[0]) && estNombre(valeur[1])) {
      const double longitude = valeur[0].get<double>();
      const double latitude = valeur[1].get<double>();
      if (std::isfinite(longitude) && std::isfinite(latitude) && std::fabs(longitude) <= 180 &&
          std::fabs(latitude) <= 90) {
        ++nombre;
        recevoir(longitude, latitude);
      }
      return;
    }
    for (const Json& element : valeur) {
      if (nombre > kPositionsMax) break;
      parcourir(element, profondeur + 1);
    }
    // Runs after outer lists as well as innermost ones. A Polygon with two rings causes four
    // calls: one per ring, one for the list of rings and the last from partiesGeometrie. A
    // receiver must therefore accept a call with no position since the previous one.
    finPartie();
  }
};

bool estDessinable(const Json& geometrie) {
  if (!geometrie.is_object()) return false;
  auto type = geometrie.find("type");
  if (type == geometrie.end() || !type->is_string()) return false;
  for (std::string_view accepte : kTypesDessinables) {
    if (type->get_ref<const std::string&>() == accepte) return true;
  }
  return false;
}

// Properties play no part in the choice. One valid position is enough, so a line with some
// positions out of range is kept.
bool estObjetGarde(const Json& objet) {
  if (!objet.is_object() || objet.value("type", Json()) != "Feature") return false;
  auto geometrie = objet.find("geometry");
  if (geometrie == objet.end() || !estDessinable(*geometrie)) return false;
  bool unePosition = false;
  positionsGeometrie(*geometrie, [&](double, double) { unePosition = true; });
  return unePosition;
}

}  // namespace

std::optional<std::string> octetsDeBase64(std::string_view base64) {
  // Four Base64 characters give at most three bytes; the extra three leave room to spare, and the
  // resize below cuts to the real length.
  std::string octets(base64.size() / 4 * 3 + 3, '\0');
  std::size_t longueur = 0;
  // With no characters to ignore and no end pointer, a space, a line break or trailing text makes
  // the whole decoding fail.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(octets.data()), octets.size(), base64.data(),
                        base64.size(), nullptr, &longueur, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
    return std::nullopt;
  }
  octets.resize(longueur);
  return octets;
}

Resultat<Json> lireFichierGeoJson(std::string_view octets) {
  // The mark has to go first, as the JSON text is examined from its first byte.
  if (octets.starts_with("\xEF\xBB\xBF")) octets.remove_prefix(3);
  if (!estUtf8Valide(octets)) return Refus{kImportImpossible};
  // The bracket count reads the text once without building anything: a refused file never becomes a
  // tree of nested values.
  if (!imbricationAcceptable(octets)) return Refus{kTropProfond};
  try {
    return Json::parse(octets.begin(), octets.end());
  } catch (const Json::parse_error& erreur) {
    return Refus{"JSON illisible : erreur de syntaxe à l’octet " + std::to_string(erreur.byte) + "."};
  } catch (const Json::out_of_range&) {
    // 1e999: no double holds it.
    return Refus{kNombreHorsLimites};
  }
}

// ADM2 is tried first, so a name holding both levels counts as 2.
int niveauPack(std::string_view nom) {
  if (contientMotNiveau(nom, "ADM2")) return 2;
  if (contientMotNiveau(nom, "ADM1") || contientHuitRegions(nom)) return 1;
  return 0;
}

std::size_t positionsGeometrie(const Json& geometrie,
                               const std::function<void(double longitude, double latitude)>& recevoir) {
  return partiesGeometrie(geometrie, recevoir, [] {});
}

std::size_t partiesGeometrie(const Json& geometrie,
                             const std::function<void(double longitude, double latitude)>& recevoir,
                             const std::function<void()>& finPartie) {
  if (!estDessinable(geometrie)) return 0;
  auto coordonnees = geometrie.find("coordinates");
  if (coordonnees == geometrie.end()) return 0;
  Parcours parcours{recevoir, finPartie};
  parcours.parcourir(*coordonnees, 1);
  // A Point's coordinates are one position, not a list of them: its part ends here.
  finPartie();
  return parcours.nombre;
}

// The features are returned whole, properties included, in file order. Entries that do not qualify
// are dropped silently; only an empty result is refused.
Resultat<Json> validerPack(const Json& valeur) {
  if (!valeur.is_object()) return Refus{kGeoJsonInvalide};
  const std::string type = valeur.value("type", Json()).is_string() ? valeur["type"].get<std::string>() : "";
  const Json* objets = nullptr;
  // Declared outside the branch because objets points to it through the loop below; a collection
  // is read in place without a copy.
  Json seul;
  if (type == "FeatureCollection" && valeur.contains("features") && valeur["features"].is_array()) {
    objets = &valeur["features"];
  } else if (type == "Feature") {
    seul = Json::array({valeur});
    objets = &seul;
  }
  // The limit applies to the list as received, before filtering, so entries that would be dropped
  // count too.
  if (!objets || objets->size() > kObjetsMaxPack) return Refus{kCollectionAttendue};
  Json gardes = Json::array();
  for (const Json& objet : *objets) {
    if (estObjetGarde(objet)) gardes.push_back(objet);
  }
  if (gardes.empty()) return Refus{kAucunObjet};
  return gardes;
}

}  // namespace nivoka
