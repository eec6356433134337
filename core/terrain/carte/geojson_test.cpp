/*
 * Checks the GeoJSON reading and the pond outline rules through their public functions, on small
 * values built in memory. Refusals are compared by their exact French text, which pins both the
 * wording and the order of the checks. The helpers point, polygone and carre build valid inputs,
 * and most refusal cases start from one and spoil a single aspect. Tables of cases print the
 * case's name when an expectation fails.
 */
#include "terrain/carte/geojson.h"

#include <gtest/gtest.h>

#include "terrain/carte/contours.h"

namespace nivoka {
namespace {

// Gives "" for an accepted value, so comparing with "" doubles as a success check. The qualified
// call reaches the library's function instead of this one calling itself.
std::string refusDe(const Resultat<Json>& resultat) {
  const Refus* refuse = nivoka::refusDe(resultat);
  return refuse ? refuse->message : "";
}

Json point(double lon, double lat, Json proprietes = Json::object()) {
  return {{"type", "Feature"},
          {"properties", proprietes},
          {"geometry", {{"type", "Point"}, {"coordinates", {lon, lat}}}}};
}

// Each input passes the checks that come before the one it targets: wrong kind of value, then
// wrong shape or too many objects, then nothing drawable.
TEST(GeoJson, RefusDeValiderPackDansLOrdre) {
  const Json collection = {{"type", "FeatureCollection"}, {"features", Json::array()}};
  Json tropGrande = collection;
  // The entries are null on purpose: were the filter to run before the count, the message would be
  // the one about no valid object.
  for (int i = 0; i < 30'001; ++i) tropGrande["features"].push_back(nullptr);
  // Three ways to yield no position: a longitude beyond 180, a latitude beyond 90, and a type that
  // is not drawable even though it carries readable coordinates.
  const Json horsLimites = {
      {"type", "FeatureCollection"},
      {"features",
       {point(181, 13),
        point(2, 91),
        {{"type", "Feature"}, {"geometry", {{"type", "GeometryCollection"}, {"coordinates", {2, 13}}}}}}}};
  const struct {
    const char* cas;
    Json valeur;
    const char* message;
  } cas[] = {
      {"liste", Json::array(), "GeoJSON invalide."},
      {"nombre", 3, "GeoJSON invalide."},
      {"géométrie seule",
       {{"type", "Point"}, {"coordinates", {2, 13}}},
       "Importer une FeatureCollection GeoJSON de 30 000 objets maximum."},
      {"features non liste",
       {{"type", "FeatureCollection"}, {"features", 1}},
       "Importer une FeatureCollection GeoJSON de 30 000 objets maximum."},
      {"30 001 objets", tropGrande, "Importer une FeatureCollection GeoJSON de 30 000 objets maximum."},
      {"collection vide", collection, "Aucun objet géographique valide dans ce fichier."},
      {"positions hors limites", horsLimites, "Aucun objet géographique valide dans ce fichier."},
  };
  for (const auto& c : cas) EXPECT_EQ(refusDe(validerPack(c.valeur)), c.message) << c.cas;
}

TEST(GeoJson, ValiderPackGardeLesObjetsDessinables) {
  // Has no properties member, which shows that validerPack does not require one.
  const Json ligne = {{"type", "Feature"},
                      {"geometry", {{"type", "LineString"}, {"coordinates", {{2, 13}, {2.1, 13.1}}}}}};
  const Json pack = {{"type", "FeatureCollection"},
                     {"features", {point(2.1, 13.5, {{"name", "Say"}}), point(200, 13), ligne, 7}}};
  auto gardes = validerPack(pack);
  ASSERT_TRUE(std::holds_alternative<Json>(gardes));
  // The point at longitude 200 and the bare number 7 are gone, while the survivors keep their
  // order and their properties.
  EXPECT_EQ(std::get<Json>(gardes), Json::array({pack["features"][0], ligne}));
  // A single Feature is a pack of one.
  EXPECT_EQ(std::get<Json>(validerPack(ligne)).size(), 1u);
}

TEST(GeoJson, PositionsBorneesEnProfondeurEtEnNombre) {
  // Eight arrays deep is walked; nine is not.
  Json profond = {2, 13};
  // The pair [2, 13] is itself one array, so seven wrappings put it at depth 8, the deepest level
  // walked. The extra wrapping further down puts it at 9.
  for (int i = 0; i < 7; ++i) profond = Json::array({profond});
  std::size_t n =
      positionsGeometrie({{"type", "MultiPolygon"}, {"coordinates", profond}}, [](double, double) {});
  EXPECT_EQ(n, 1u);
  n = positionsGeometrie({{"type", "MultiPolygon"}, {"coordinates", Json::array({profond})}},
                         [](double, double) {});
  EXPECT_EQ(n, 0u);
  Json beaucoup = Json::array();
  for (int i = 0; i < 300'010; ++i) beaucoup.push_back({1, 1});
  n = positionsGeometrie({{"type", "LineString"}, {"coordinates", beaucoup}}, [](double, double) {});
  // The walk stops once the limit is passed, not when it is reached: of 300 010 positions, 300 001
  // are handed over.
  EXPECT_EQ(n, kPositionsMax + 1);
}

TEST(GeoJson, LectureDuFichier) {
  // E9 announces two continuation bytes, but "y" follows, as happens with Latin-1 text.
  EXPECT_EQ(refusDe(lireFichierGeoJson("{\"name\":\"Niam\xE9y\"}")), "Import impossible.");
  // ED A0 80 has the right bit pattern but decodes to D800, a surrogate.
  EXPECT_EQ(refusDe(lireFichierGeoJson("{\"a\":\"\xED\xA0\x80\"}")), "Import impossible.");
  EXPECT_EQ(refusDe(lireFichierGeoJson(std::string(100, '[') + std::string(100, ']'))),
            "JSON illisible : imbrication trop profonde.");
  // Bytes are counted from 1: the x is the seventh character of the text.
  EXPECT_EQ(refusDe(lireFichierGeoJson("{\"a\": x}")), "JSON illisible : erreur de syntaxe à l’octet 7.");
  EXPECT_EQ(std::get<Json>(lireFichierGeoJson("\xEF\xBB\xBF{\"nom\":\"Téra\"}")), Json({{"nom", "Téra"}}));
}

// A number no double holds is refused in French, wherever it stands, instead of the engine's "number
// overflow parsing".
TEST(GeoJson, NombreHorsLimites) {
  for (const char* texte : {R"({"type":"Feature","geometry":{"type":"Point","coordinates":[1e999,13]}})",
                            R"({"a":-1e400})", "[1E+999]"}) {
    EXPECT_EQ(refusDe(lireFichierGeoJson(texte)), "JSON illisible : un nombre est hors limites.") << texte;
  }
  // A number too small for a double is not refused; it becomes 0. Only overflow is an error.
  EXPECT_EQ(std::get<Json>(lireFichierGeoJson("[1e-999]"))[0], 0.0);
}

// The last cases fix the word boundaries: a letter right before ADM2 or a digit right after it
// prevents the match, so both names give 0.
TEST(GeoJson, NiveauDuPackDepuisSonNom) {
  const struct {
    const char* nom;
    int niveau;
  } cas[] = {{"NER_ADM2_departements.geojson", 2},
             {"ner-adm2.json", 2},
             {"adm2", 2},
             {"NER ADM1 regions.json", 1},
             {"NER_8_REGIONS.geojson", 1},
             {"niger 8 regions", 1},
             {"NERADM2.geojson", 0},
             {"NER_ADM23.json", 0},
             {"routes.geojson", 0}};
  for (const auto& c : cas) EXPECT_EQ(niveauPack(c.nom), c.niveau) << c.nom;
}

// Wraps one ring as the outer ring of a lone Polygon. The default code is the one registered in
// the refusal test, so only the ring decides the outcome unless other properties are given.
Json polygone(Json anneau, Json proprietes = {{"code", "BAS-0001"}}) {
  return {{"type", "FeatureCollection"},
          {"features",
           {{{"type", "Feature"},
             {"properties", proprietes},
             {"geometry", {{"type", "Polygon"}, {"coordinates", Json::array({anneau})}}}}}}};
}

// Five positions, the first repeated at the end, so the ring is closed. The side is in degrees,
// hence slightly shorter on the ground from east to west.
Json carre(double cote = 0.001, double lat = 13.5) {
  return {{2, lat}, {2 + cote, lat}, {2 + cote, lat + cote}, {2, lat + cote}, {2, lat}};
}

// Unlike validerPack, a bare Feature is refused here: an outline has to come in a collection of
// exactly one.
TEST(Contours, RefusDeValiderContourDansLOrdre) {
  const Json bassins = {{{"id", "b1"}, {"code", "BAS-0001"}, {"nom", "Étang Nord"}}};
  Json deux = polygone(carre());
  deux["features"].push_back(deux["features"][0]);
  Json ligne = polygone(carre());
  ligne["features"][0]["geometry"]["type"] = "LineString";
  Json trou = polygone(carre());
  // A second ring is a hole in GeoJSON, which an outline may not have.
  trou["features"][0]["geometry"]["coordinates"].push_back(carre(0.0005));
  Json ouvert = carre();
  // One millionth of a degree off the first position, which shows that such a small gap is not
  // tolerated as closed.
  ouvert[4] = {2.000001, 13.5};
  Json long202 = Json::array();
  // 201 positions plus the closing one make 202. The latitude alternates so that the ring is not
  // flat, which leaves the count as what is wrong with it.
  for (int i = 0; i < 201; ++i) long202.push_back({2 + i * 1e-5, 13.5 + (i % 2) * 1e-5});
  long202.push_back(long202[0]);
  const struct {
    const char* cas;
    Json valeur;
    const char* message;
  } cas[] = {
      {"texte", "x", "GeoJSON invalide."},
      {"deux objets", deux, "Un seul polygone GeoJSON est attendu."},
      {"objet seul", polygone(carre())["features"][0], "Un seul polygone GeoJSON est attendu."},
      {"ligne", ligne, "Le fichier doit contenir un polygone."},
      {"trou", trou, "Polygone simple requis."},
      {"trois positions", polygone({{2, 13}, {3, 13}, {2, 13}}), "Coordonnées invalides."},
      {"202 positions", polygone(long202), "Coordonnées invalides."},
      {"latitude 91", polygone({{2, 91}, {3, 13}, {3, 14}, {2, 91}}), "Coordonnées invalides."},
      {"position en texte", polygone({{2, 13}, {"3", 13}, {3, 14}, {2, 13}}), "Coordonnées invalides."},
      {"non fermé de 0,000001°", polygone(ouvert), "Le polygone doit être fermé."},
      {"plat", polygone({{2, 13}, {3, 13}, {4, 13}, {2, 13}}), "Superficie nulle."},
      {"code inconnu", polygone(carre(), {{"code", "BAS-0009"}}),
       "La propriété « code » du polygone doit correspondre à un bassin enregistré (ex. BAS-0001)."},
      {"sans code", polygone(carre(), Json::object()),
       "La propriété « code » du polygone doit correspondre à un bassin enregistré (ex. BAS-0001)."},
  };
  for (const auto& c : cas) EXPECT_EQ(refusDe(validerContour(c.valeur, bassins)), c.message) << c.cas;

  // bassinCode stands in for code; the pond's name stands in for an empty name.
  auto contour = validerContour(polygone(carre(), {{"bassinCode", " BAS-0001 "}, {"name", ""}}), bassins);
  // Stops the test on a refusal, since std::get below would throw if there were no Json to take.
  ASSERT_EQ(refusDe(contour), "");
  EXPECT_EQ(
      std::get<Json>(contour),
      Json({{"code", "BAS-0001"}, {"name", "Étang Nord"}, {"ring", carre()}, {"source", kSourceContour}}));
}

TEST(Contours, SurfaceDUnCarreDeUnMillimeDeDegre) {
  // 0.001° is about 111.3 m north to south and, times cos 13.5°, about 108.2 m east to west:
  // roughly 12 050 m², or 1.205 ha.
  EXPECT_NEAR(surfacePolygoneHa(carre(0.001, 13.5)), 1.205, 0.0005);
  // A ring that cannot be measured, here two positions with one longitude as text, gives 0 instead
  // of an exception.
  EXPECT_EQ(surfacePolygoneHa(Json::array({{2, 13}, {"x", 13}})), 0);
}

}  // namespace
}  // namespace nivoka
