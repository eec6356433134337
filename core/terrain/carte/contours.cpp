/*
 * Checks, measures and stores the outlines of ponds, each a single closed ring tied to a
 * registered pond by its code. Importing parses the file, validates it against the ponds in the
 * store, then replaces any outline with the same code; removing filters the same stored list. Both
 * rewrite the whole collection, so they stop when reading it fails rather than overwrite it with a
 * partial list, and they carry over elements they cannot read. The measuring and reading checks
 * also serve the map screen, which meets stored rows that never passed through this validation.
 */
#include "terrain/carte/contours.h"

#include <cmath>
#include <numbers>

#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/saisie.h"
#include "terrain/carte/geojson.h"

namespace nivoka {

namespace {

// In metres, which is why surfacePolygoneHa ends with a division by 10,000 to reach hectares.
constexpr double kRayonTerre = 6378137;
constexpr std::size_t kTailleMaxContour = 100'000;
// A triangle whose first position is repeated at the end.
constexpr std::size_t kPositionsMinAnneau = 4;
// Counts the closing position too, so up to 200 corners.
constexpr std::size_t kPositionsMaxAnneau = 201;

constexpr const char* kUnSeulPolygone = "Un seul polygone GeoJSON est attendu.";
constexpr const char* kPolygoneAttendu = "Le fichier doit contenir un polygone.";
constexpr const char* kPolygoneSimple = "Polygone simple requis.";
constexpr const char* kCoordonnees = "Coordonnées invalides.";
constexpr const char* kNonFerme = "Le polygone doit être fermé.";
constexpr const char* kSuperficieNulle = "Superficie nulle.";
constexpr const char* kCodeInconnu =
    "La propriété « code » du polygone doit correspondre à un bassin enregistré (ex. BAS-0001).";
constexpr const char* kTropVolumineux = "Fichier trop volumineux.";
constexpr const char* kRetraitImpossible = "Retrait du contour impossible.";

double enRadians(double degres) { return degres * std::numbers::pi / 180; }

bool positionValide(const Json& position) {
  // Longitude comes first, as in GeoJSON. Further values such as an altitude are tolerated, and
  // validerContour drops them.
  if (!position.is_array() || position.size() < 2 || !position[0].is_number() || !position[1].is_number())
    return false;
  const double longitude = position[0].get<double>();
  const double latitude = position[1].get<double>();
  return std::isfinite(longitude) && std::isfinite(latitude) && std::fabs(longitude) <= 180 &&
         std::fabs(latitude) <= 90;
}

// The property as the file gives it, as trimmed text ("" when absent or empty).
std::string proprieteCode(const Json& proprietes) {
  // "code" takes precedence; "bassinCode" is tried when it is absent or blank.
  for (const char* nom : {"code", "bassinCode"}) {
    auto valeur = proprietes.find(nom);
    if (valeur == proprietes.end()) continue;
    const std::string texte = sansBlancs(texteAffiche(*valeur));
    if (!texte.empty()) return texte;
  }
  return "";
}

const Json* bassinDeCode(const Json& bassins, std::string_view code) {
  for (const Json& bassin : bassins) {
    // The comparison is exact, including case: "bas-0001" does not find "BAS-0001". The first pond
    // with the code wins.
    if (bassin.is_object() && bassin.contains("code") && bassin["code"].is_string() && bassin["code"] == code)
      return &bassin;
  }
  return nullptr;
}

bool memeCode(const Json& element, std::string_view code) {
  // Readability is checked first because the code is then read as a text without further tests. An
  // unreadable element matches no code, so both callers keep it.
  return estContourLisible(element) && element["code"].get_ref<const std::string&>() == code;
}

}  // namespace

Resultat<Json> validerContour(const Json& valeur, const Json& bassins) {
  if (!valeur.is_object()) return Refus{kGeoJsonInvalide};
  // A bare Polygon or a lone Feature is refused too: the polygon has to come inside a collection
  // of exactly one.
  if (valeur.value("type", Json()) != "FeatureCollection" || !valeur.contains("features") ||
      !valeur["features"].is_array() || valeur["features"].size() != 1) {
    return Refus{kUnSeulPolygone};
  }
  const Json& objet = valeur["features"][0];
  const Json geometrie = objet.is_object() ? objet.value("geometry", Json()) : Json();
  if (!geometrie.is_object() || geometrie.value("type", Json()) != "Polygon") return Refus{kPolygoneAttendu};
  const Json coordonnees = geometrie.value("coordinates", Json());
  // Exactly one ring means no holes, which surfacePolygoneHa would not subtract.
  if (!coordonnees.is_array() || coordonnees.size() != 1 || !coordonnees[0].is_array())
    return Refus{kPolygoneSimple};
  const Json& anneau = coordonnees[0];
  if (anneau.size() < kPositionsMinAnneau || anneau.size() > kPositionsMaxAnneau) return Refus{kCoordonnees};
  Json ring = Json::array();
  for (const Json& position : anneau) {
    if (!positionValide(position)) return Refus{kCoordonnees};
    // Keeps longitude and latitude only, so the closing test below ignores any difference in
    // altitude.
    ring.push_back(Json::array({position[0], position[1]}));
  }
  // Exact equality, with no tolerance: the last position must repeat the first.
  if (ring.front() != ring.back()) return Refus{kNonFerme};
  // Written as a negation so that a result that is not a number is refused along with zero, as for
  // a ring that goes out and returns along the same line.
  if (!(surfacePolygoneHa(ring) > 0)) return Refus{kSuperficieNulle};
  const Json proprietes = objet.value("properties", Json::object());
  const std::string code = proprietes.is_object() ? proprieteCode(proprietes) : "";
  const Json* bassin = bassinDeCode(bassins, code);
  if (!bassin) return Refus{kCodeInconnu};
  std::string nom = proprietes.is_object() ? texteAffiche(proprietes, "name") : "";
  // A file without a name takes the pond's own.
  if (nom.empty()) nom = texteAffiche(*bassin, "nom");
  return Json{{"code", code}, {"name", nom}, {"ring", std::move(ring)}, {"source", kSourceContour}};
}

// Projects the ring onto a plane, with longitudes shortened by the cosine of the mean latitude,
// then applies the shoelace formula. A square of 0.001 degrees at the equator is about 111.32 m on
// a side, so about 1.24 ha.
double surfacePolygoneHa(const Json& ring) {
  if (!ring.is_array() || ring.empty()) return 0;
  double sommeLatitudes = 0;
  for (const Json& position : ring) {
    // A stored ring damaged by another tool measures nothing.
    if (!positionValide(position)) return 0;
    sommeLatitudes += position[1].get<double>();
  }
  // The mean covers every position, the repeated closing one included, so the first corner weighs
  // twice.
  const double cosinus = std::cos(enRadians(sommeLatitudes / static_cast<double>(ring.size())));
  auto x = [&](const Json& p) { return enRadians(p[0].get<double>()) * kRayonTerre * cosinus; };
  auto y = [&](const Json& p) { return enRadians(p[1].get<double>()) * kRayonTerre; };
  double somme = 0;
  // The bound i + 1 also avoids an unsigned wrap on short rings. No edge is added from last to
  // first: the repeated position already supplies it.
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
    somme += x(ring[i]) * y(ring[i + 1]) - x(ring[i + 1]) * y(ring[i]);
  }
  // The sign of the sum depends only on the direction of travel, so clockwise and
  // counter-clockwise rings measure the same.
  return std::fabs(somme) / 2 / 10000;
}

// Checks only that a text code and an array ring are there; the positions inside may still be
// invalid, which is why surfacePolygoneHa tests each one.
bool estContourLisible(const Json& element) {
  if (!element.is_object()) return false;
  auto code = element.find("code");
  auto ring = element.find("ring");
  return code != element.end() && code->is_string() && ring != element.end() && ring->is_array();
}

Resultat<Json> enregistrerContour(Magasin& magasin, const Horloge& horloge, std::string_view octets) {
  if (octets.size() > kTailleMaxContour) return Refus{kTropVolumineux};
  auto valeur = lireFichierGeoJson(octets);
  if (const Refus* refuse = refusDe(valeur)) return *refuse;
  const Lignes bassins = lireLignes(magasin, *cleDe("bassins"));
  Json lesBassins = Json::array();
  for (const Json& bassin : bassins.lignes) {
    // The same condition on id and nom as in vueCarteSig, so an outline can only be tied to a pond
    // that the screen lists.
    if (bassin.contains("id") && bassin["id"].is_string() && bassin.contains("nom") &&
        bassin["nom"].is_string())
      lesBassins.push_back(bassin);
  }
  auto contour = validerContour(std::get<Json>(valeur), lesBassins);
  if (const Refus* refuse = refusDe(contour)) return *refuse;
  const std::string_view cle = *cleDe("contoursSig");
  Lignes stockes = lireElements(magasin, cle);
  if (stockes.erreur) return Refus{kImportImpossible};
  const std::string code = std::get<Json>(contour)["code"];
  Json liste = Json::array();
  for (Json& element : stockes.lignes) {
    // Drops every readable outline with the same code. The new one is appended afterwards, so
    // importing again moves the outline to the end of the list.
    if (!memeCode(element, code)) liste.push_back(std::move(element));
  }
  // Copied rather than moved, because the same contour is returned below.
  liste.push_back(std::get<Json>(contour));
  if (!ecrireCollection(magasin, horloge, cle, liste)) return Refus{kImportImpossible};
  return contour;
}

std::optional<Refus> retirerContour(Magasin& magasin, const Horloge& horloge, std::string_view code) {
  const std::string_view cle = *cleDe("contoursSig");
  Lignes stockes = lireElements(magasin, cle);
  if (stockes.erreur) return Refus{kRetraitImpossible};
  Json liste = Json::array();
  for (Json& element : stockes.lignes) {
    if (!memeCode(element, code)) liste.push_back(std::move(element));
  }
  // Equal sizes mean nothing matched: that counts as success, and the collection is not written
  // again.
  if (liste.size() == stockes.lignes.size()) return std::nullopt;
  if (!ecrireCollection(magasin, horloge, cle, liste)) return Refus{kRetraitImpossible};
  return std::nullopt;
}

}  // namespace nivoka
