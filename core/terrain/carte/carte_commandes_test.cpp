/*
 * Drives the map commands through the production fixture, checking both the answers and what is
 * left in storage. Small builders make GeoJSON villages, departments and outlines, which travel in
 * Base64 as the page sends them. `envoyer` plays the page's part in an upload by pieces, and `vue`
 * asks for the screen as it would be shown. The three ponds written in `SetUp` are the common
 * ground of the tests, so changing them changes expected counts, names and positions further down.
 */
#include "terrain/carte/carte_commandes.h"

#include "production/essai_production.h"
#include "terrain/carte/fonds_sig.h"
#include "tests/outils/base64_essai.h"

namespace nivoka::essais {
namespace {

constexpr const char* kContours = "nivoka-pisci-sig-contours-v1";

// Longitude comes first, as in GeoJSON; the view answers the two under their own names. The
// `place` property is what the search shows as the kind of locality.
Json village(const char* nom, double lon, double lat) {
  return {{"type", "Feature"},
          {"properties", {{"name", nom}, {"place", "village"}}},
          {"geometry", {{"type", "Point"}, {"coordinates", {lon, lat}}}}};
}

// A square of half a degree whose south-west corner is the given point. Its ring ends on the point
// it starts from, as GeoJSON asks of a polygon.
Json departement(const char* nom, double lon, double lat) {
  const Json anneau = {{lon, lat}, {lon + 0.5, lat}, {lon + 0.5, lat + 0.5}, {lon, lat + 0.5}, {lon, lat}};
  return {{"type", "Feature"},
          {"properties", {{"shapeName", nom}}},
          {"geometry", {{"type", "Polygon"}, {"coordinates", {anneau}}}}};
}

Json collection(Json objets) { return {{"type", "FeatureCollection"}, {"features", std::move(objets)}}; }

// A square outline with sides of `cote` degrees: 0.001 is about 111 m by 108 m at this latitude,
// so about 1.2 ha. `code` names the pond it belongs to, and an empty `nom` leaves the name to that
// pond.
Json contourFichier(const char* code, double cote = 0.001, Json nom = "") {
  const Json anneau = {{2, 13.5}, {2 + cote, 13.5}, {2 + cote, 13.5 + cote}, {2, 13.5 + cote}, {2, 13.5}};
  return collection({{{"type", "Feature"},
                      {"properties", {{"code", code}, {"name", nom}}},
                      {"geometry", {{"type", "Polygon"}, {"coordinates", {anneau}}}}}});
}

class Carte : public EssaiProduction {
 protected:
  void SetUp() override {
    EssaiProduction::SetUp();
    // b1 and b2 hold their position as texts, b3 the same figures as b1 but as JSON numbers. The
    // view counts b3 as having no GPS, hence the 2 and 1 expected below.
    ecrire("nivoka-pisci-bassins-v1",
           Json::array(
               {bassinEssai("b1", "BAS-0001", "Étang Nord", {{"latitude", "13.5"}, {"longitude", "2.1"}}),
                bassinEssai("b2", "BAS-0002", "Cage Sud",
                            {{"type", "Cage flottante"}, {"latitude", "13.52"}, {"longitude", "2.12"}}),
                bassinEssai("b3", "BAS-0003", "Bac", {{"latitude", 13.5}, {"longitude", 2.1}})}));
  }

  // Sends a file in pieces of `morceau` bytes as the page does; answers the last answer.
  Json envoyer(const std::string& nom, const std::string& octets, std::size_t morceau = 1 << 20) {
    // Empty on the first request; the answer then gives the identifier that ties the following
    // pieces to the same upload.
    std::string envoi;
    std::size_t debut = 0;
    Json reponse;
    // The body runs at least once, so an empty file is still sent, as one empty last piece.
    do {
      const std::string piece = octets.substr(debut, morceau);
      // Moved forward before the request, because `dernier` depends on it: 250 bytes in pieces of
      // 100 give 100, 200, 250, and only the third is the last.
      debut += piece.size();
      reponse = appeler("carte.envoyerPack", {{"envoi", envoi},
                                              {"nom", nom},
                                              {"taille", octets.size()},
                                              {"morceau", base64(piece)},
                                              {"dernier", debut >= octets.size()}});
      // The first refusal ends the upload and is handed back, so a test can read its message.
      if (!reponse.value("ok", false)) return reponse;
      envoi = reponse.value("envoi", "");
    } while (debut < octets.size());
    return reponse;
  }

  Json vue(Json etat = Json::object()) { return reussir("carte.vue", etat); }
};

TEST_F(Carte, PackImporteEnMorceauxPuisChoisiEtRetire) {
  // Without `place` this point counts among the 4 objects but not among the 2 named localities.
  Json sansLieu = village("Sans lieu", 2.2, 13.2);
  sansLieu["properties"].erase("place");
  const Json pack = collection({village("Tillabéri", 1.45, 14.21), village("Kollo", 2.34, 13.31),
                                departement("Say", 2.0, 13.0), sansLieu});
  // Pieces of 100 bytes force several requests, and a cut may fall inside a two-byte letter such
  // as "é": the pieces have to be joined as bytes before they are read as text.
  Json importe = envoyer("NER_ADM2_departements.geojson", versTexteJson(pack), 100);
  ASSERT_TRUE(importe.value("ok", false)) << importe.dump();
  const std::string cle = importe["cle"];
  EXPECT_TRUE(cle.starts_with("pack:")) << cle;
  EXPECT_EQ(importe["packs"], Json::array({{{"id", cle}, {"name", "NER_ADM2_departements.geojson"}}}));
  // Outside the storage keys: nothing of it in a backup.
  EXPECT_FALSE(texte(cle).has_value());

  // The capitals of "KOL" check that the search ignores case.
  Json carte = vue({{"actif", cle}, {"recherche", "KOL"}});
  EXPECT_EQ(carte["statutPack"], "4 objets cartographiques chargés · NER_ADM2_departements.geojson");
  EXPECT_EQ(carte["localitesNommees"], "2 localités nommées dans le fond importé");
  EXPECT_EQ(carte["resultats"], Json::array({{{"nom", "Kollo"},
                                              {"genre", "village"},
                                              {"latitude", 13.31},
                                              {"longitude", 2.34},
                                              {"libelle", "Kollo · village"}}}));
  EXPECT_TRUE(carte["retirable"]);
  // Department names appear from zoom 3 only, with both department switches on.
  EXPECT_EQ(carte["nomsAdministratifs"], Json::array());
  // The middle of Say's square, which runs from 2.0 to 2.5 and from 13.0 to 13.5, so the view is
  // centred on it.
  const Json surSay = {{"nom", "Say"}, {"latitude", 13.25}, {"longitude", 2.25}};
  // 2.9 and 3 stand on either side of the threshold, with everything else equal.
  EXPECT_EQ(vue({{"actif", cle}, {"localite", surSay}, {"zoom", 2.9}})["nomsAdministratifs"], Json::array());
  EXPECT_EQ(vue({{"actif", cle}, {"localite", surSay}, {"zoom", 3}})["nomsAdministratifs"],
            Json::array({{{"nom", "Say"}, {"niveau", 2}, {"x", 450}, {"y", 215}}}));
  // Same view and same zoom: the switch alone empties the list.
  EXPECT_EQ(vue({{"actif", cle},
                 {"localite", surSay},
                 {"zoom", 3},
                 {"couches", {{"nomsDepartements", false}}}})["nomsAdministratifs"],
            Json::array());

  EXPECT_EQ(erreur(appeler("carte.choisirPack", {{"cle", "pack:absent"}})), "Pack introuvable.");
  EXPECT_EQ(erreur(appeler("carte.superposerPack", {{"cle", "pack:absent"}, {"actif", true}})),
            "Pack introuvable.");
  reussir("carte.choisirPack", {{"cle", cle}});
  // Refused for its key alone: no pack of that name was installed in this test.
  EXPECT_EQ(erreur(appeler("carte.retirerPack", {{"cle", "principal"}})),
            "Le fond historique est protégé. Importez un nouveau pack pour changer de fond.");
  Json retire = reussir("carte.retirerPack", {{"cle", cle}});
  // The only pack is gone, so none can become active.
  EXPECT_EQ(retire["actif"], nullptr);
  // A page may still hold the removed key; the view then answers as if no background were
  // installed.
  EXPECT_EQ(vue({{"actif", cle}})["statutPack"], "Aucun fond cartographique installé");
}

TEST_F(Carte, PrincipalDevientActifApresUnRetrait) {
  // Written straight into the store because an import gives its own "pack:" key and could not
  // create "principal".
  ASSERT_TRUE(dansUneTransaction(magasin(), [&] {
    return FondsSig(magasin()).ajouter("principal", "Niger", Json::array({village("Dosso", 3.2, 13.05)}));
  }));
  const std::string cle =
      envoyer("routes.geojson", versTexteJson(collection({village("Gaya", 3.45, 11.88)})))["cle"];
  // The imported pack is listed first, so "principal" is at index 1. Its label differs from its
  // name to show that it is protected.
  EXPECT_EQ(vue({{"actif", "principal"}})["packs"][1],
            Json({{"id", "principal"}, {"name", "Niger"}, {"libelle", "Niger (historique protégé)"}}));
  EXPECT_FALSE(vue({{"actif", "principal"}})["retirable"]);
  // Unlike in the previous test a pack remains, and it becomes the active one.
  EXPECT_EQ(reussir("carte.retirerPack", {{"cle", cle}})["actif"], "principal");
}

TEST_F(Carte, ImportRefuseSansRienGarder) {
  // Each row fails at a different step: decoding, syntax, nesting, then the search for usable
  // objects. E9 is not valid UTF-8 when "y" follows it. The text cut short is 8 bytes long, so the
  // error is reported at byte 9, just past its end.
  const struct {
    const char* cas;
    std::string octets;
    const char* message;
  } cas[] = {
      {"pas UTF-8", "{\"type\":\"Feature\",\"name\":\"Niam\xE9y\"}", "Import impossible."},
      {"pas JSON", "{\"type\":", "JSON illisible : erreur de syntaxe à l’octet 9."},
      {"trop profond", std::string(70, '[') + std::string(70, ']'),
       "JSON illisible : imbrication trop profonde."},
      {"aucun objet", versTexteJson(collection(Json::array())),
       "Aucun objet géographique valide dans ce fichier."},
  };
  for (const auto& c : cas) EXPECT_EQ(erreur(envoyer("x.geojson", c.octets)), c.message) << c.cas;
  // Announced too large: refused before anything is sent; and the bytes received are held to it too.
  EXPECT_EQ(erreur(appeler("carte.envoyerPack",
                           {{"envoi", ""}, {"taille", 12 * 1024 * 1024 + 1}, {"morceau", ""}})),
            "Fichier trop volumineux (12 Mo maximum). Utiliser un GeoJSON simplifié.");
  const std::string six(6 * 1024 * 1024, ' ');
  // Only 10 bytes are announced, so the announced size cannot stop this upload. Two pieces of 6
  // MiB reach exactly 12 MiB and are accepted; the single byte sent next goes over.
  Json debut = reussir("carte.envoyerPack", {{"envoi", ""}, {"taille", 10}, {"morceau", base64(six)}});
  reussir("carte.envoyerPack", {{"envoi", debut["envoi"]}, {"morceau", base64(six)}});
  EXPECT_EQ(erreur(appeler("carte.envoyerPack", {{"envoi", debut["envoi"]}, {"morceau", base64("{")}})),
            "Fichier trop volumineux (12 Mo maximum). Utiliser un GeoJSON simplifié.");
  // None of the refused uploads may leave a pack behind.
  EXPECT_EQ(vue()["packs"], Json::array());
}

TEST_F(Carte, ContourRemplaceEtPasseEnDernierEnGardantLesElementsIgnores) {
  // Two entries share the code BAS-0001, but the second has no list as its ring and, like the 42,
  // is not an outline. An import must replace the first and carry the other two along untouched.
  ecrire(kContours, Json::array({{{"code", "BAS-0001"}, {"ring", Json::array()}},
                                 {{"code", "BAS-0001"}, {"ring", "pas une liste"}},
                                 42,
                                 {{"code", "BAS-0002"}, {"ring", Json::array()}}}));
  const auto importer = [&](const Json& fichier) {
    return appeler("carte.importerContour", {{"contenu", base64(versTexteJson(fichier))}});
  };
  reussir("carte.importerContour", {{"contenu", base64(versTexteJson(contourFichier("BAS-0001")))}});
  Json stockes = liste(kContours);
  // Still four: the old outline left index 0, the others moved up by one and the new one was added
  // at the end.
  ASSERT_EQ(stockes.size(), 4u);
  EXPECT_EQ(stockes[0], Json({{"code", "BAS-0001"}, {"ring", "pas une liste"}}));
  EXPECT_EQ(stockes[1], 42);
  // The file gave an empty name, so the pond's own name was taken.
  EXPECT_EQ(stockes[3]["name"], "Étang Nord");
  EXPECT_EQ(stockes[3]["source"], "GeoJSON importé (KML Google Earth converti, relevé GPS…)");

  // A second outline for BAS-0002 replaces the first and moves last.
  reussir("carte.importerContour",
          {{"contenu", base64(versTexteJson(contourFichier("BAS-0002", 0.002, "Cage")))}});
  // BAS-0002 leaves index 2, BAS-0001 slides into its place and the new outline takes index 3.
  stockes = liste(kContours);
  ASSERT_EQ(stockes.size(), 4u);
  EXPECT_EQ(stockes[2]["code"], "BAS-0001");
  EXPECT_EQ(stockes[3]["name"], "Cage");
  // The area comes from the 0.001 degree square, and the name is the one taken from the pond.
  EXPECT_EQ(vue()["lignesContours"][0]["texte"],
            "Étang Nord · BAS-0001 · superficie calculée du polygone : 1,205 ha (indicative). ");

  Json ouvert = contourFichier("BAS-0001");
  // The last point misses the first by a millionth of a degree, about 11 cm on the ground, and the
  // ring still counts as open.
  ouvert["features"][0]["geometry"]["coordinates"][0][4] = {2.000001, 13.5};
  EXPECT_EQ(erreur(importer(ouvert)), "Le polygone doit être fermé.");
  // One byte over the limit of 100 000.
  EXPECT_EQ(erreur(appeler("carte.importerContour", {{"contenu", base64(std::string(100'001, ' '))}})),
            "Fichier trop volumineux.");

  reussir("carte.retirerContour", {{"code", "BAS-0002"}});
  // The entries that are not outlines survive a removal too: they fill indexes 0 and 1, ahead of
  // BAS-0001.
  EXPECT_EQ(liste(kContours).size(), 3u);
  EXPECT_EQ(liste(kContours)[2]["code"], "BAS-0001");
}

TEST_F(Carte, ListeDeContoursIllisibleJamaisRemplacee) {
  // Both forms of unreadable list are tried. Writing a new list over either would lose outlines
  // that might still be recovered, so the import has to refuse.
  for (Illisible forme : {Illisible::Texte, Illisible::Ligne}) {
    ecrireIllisible(kContours, forme);
    // Read after the damage and before the import, to be compared byte for byte afterwards.
    const auto avant = texte(kContours);
    EXPECT_EQ(erreur(appeler("carte.importerContour",
                             {{"contenu", base64(versTexteJson(contourFichier("BAS-0001")))}})),
              "Import impossible.");
    EXPECT_EQ(texte(kContours), avant);
  }
}

TEST_F(Carte, BassinsCartesMarqueursEtSelection) {
  Json carte = vue({{"selection", "b2"}});
  EXPECT_EQ(carte["cartes"],
            Json({{"bassins", "3"}, {"geolocalises", "2"}, {"sansGps", "1"}, {"surface", "200 m²"}}));
  ASSERT_EQ(carte["marqueurs"].size(), 2u);
  // Ponds view: centre at the mean position, ranges 2.5 × the largest distance (at least 0.02).
  EXPECT_NEAR(carte["vue"]["centreLat"].get<double>(), 13.51, 1e-9);
  // The latitudes 13.5 and 13.52 have their mean at 13.51, and each lies 0.01 from it: 2.5 × 0.01
  // = 0.025, above the floor of 0.02. The tolerance absorbs the rounding of doubles.
  EXPECT_NEAR(carte["vue"]["dLat"].get<double>(), 0.025, 1e-9);
  EXPECT_EQ(carte["marqueurs"][0]["couleur"], "autre");
  EXPECT_EQ(carte["marqueurs"][1]["couleur"], "selection");
  EXPECT_EQ(carte["marqueurs"][1]["rayon"], 13);
  EXPECT_EQ(carte["selection"],
            Json({{"titre", "BAS-0002 · Cage Sud"},
                  {"detail", "Cage flottante · 100 m² · Actif · Localisation non précisée"},
                  {"gps", "GPS : 13.52, 2.12"}}));
  // A pond without a usable position stays in the table, with a dash in place of its latitude.
  EXPECT_EQ(carte["bassins"][2]["latitude"], "—");
  // Turning the layer off removes the markers.
  EXPECT_EQ(vue({{"couches", {{"bassins", false}}}})["marqueurs"], Json::array());

  // The table and the markers come a page at a time with their counts; the cards, the view and the
  // selected pond stay those of every pond.
  struct Cas {
    Json etat;
    std::vector<std::string> bassins, marqueurs;
  };
  // `limite` cuts the table and `limiteMarqueurs` the markers, each without touching the other. In
  // the second row the selected pond b2 is no longer among the markers sent, yet its details must
  // still come.
  const Cas cas[] = {
      {{{"selection", "b2"}, {"limite", 1}}, {"b1"}, {"b1", "b2"}},
      {{{"selection", "b2"}, {"limiteMarqueurs", 1}}, {"b1", "b2", "b3"}, {"b1"}},
      {{{"selection", "b2"}, {"limite", 2}, {"limiteMarqueurs", 1}}, {"b1", "b2"}, {"b1"}},
  };
  auto ids = [](const Json& lignes) {
    std::vector<std::string> valeurs;
    for (const Json& ligne : lignes) valeurs.push_back(ligne["id"]);
    return valeurs;
  };
  for (const Cas& c : cas) {
    const Json page = vue(c.etat);
    EXPECT_EQ(ids(page["bassins"]), c.bassins) << c.etat;
    EXPECT_EQ(ids(page["marqueurs"]), c.marqueurs) << c.etat;
    // The counts are those before the cut: 3 ponds, of which 2 have a marker, whatever the page
    // holds.
    EXPECT_EQ(page["nombreBassins"], 3) << c.etat;
    EXPECT_EQ(page["nombreMarqueurs"], 2) << c.etat;
    // Compared with the full answer obtained above for the same selection, so a total worked out
    // from the page alone would fail here.
    EXPECT_EQ(page["cartes"], carte["cartes"]) << c.etat;
    EXPECT_EQ(page["vue"], carte["vue"]) << c.etat;
    EXPECT_EQ(page["selection"], carte["selection"]) << c.etat;
  }
}

}  // namespace
}  // namespace nivoka::essais
