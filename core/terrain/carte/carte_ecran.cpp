/*
 * Builds, as one JSON answer, what the map screen shows for the view state sent by the page. Pond
 * figures and pages come from the SQL index, then outlines and packs are read, and their extents
 * feed `calculerVue`. The resulting view is what places packs, outlines, names and markers, so it
 * has to be computed after the reads and before the drawing. Totals cover every indexed pond,
 * while the table and the markers are limited pages. These functions keep no state between calls:
 * what the page does not send falls back to a default.
 */
#include "terrain/carte/carte_ecran.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "api/ecran.h"
#include "production/bassins/bassins_index.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/formats_fr.h"
#include "stockage/hachage_texte.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"
#include "stockage/nombres.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"
#include "terrain/carte/contours.h"
#include "terrain/carte/dessin_carte.h"
#include "terrain/carte/fonds_sig.h"
#include "terrain/carte/vue_carte.h"

namespace nivoka {

namespace {

constexpr const char* kLectureFondsImpossible = "Lecture des fonds hors ligne impossible.";
// The cap is shared by all visible packs together; it is not a quota per pack.
constexpr std::size_t kResultatsMax = 30;

// A pond the answer names, with its position when it has one.
struct Bassin {
  Json fiche;
  bool geolocalise = false;
  // Meaningful only when `geolocalise` is true; otherwise it keeps its default value.
  PositionBassin position;
};

// Takes the record by value so that callers can move it in. The flag and the position are set by
// the same call, so they agree.
Bassin bassinDe(Json fiche) {
  Bassin bassin{std::move(fiche), false, {}};
  bassin.geolocalise = positionDuBassin(bassin.fiche, bassin.position);
  return bassin;
}

// Ponds: records with a text id and a text name.
constexpr const char* kBassins = " FROM index_bassins WHERE objet = 1 AND id IS NOT NULL AND a_nom = 1";

// The first `limite` ponds in stored order, geolocated ones only when asked.
std::vector<Bassin> pageBassins(const Magasin& magasin, bool geolocalises, size_t limite) {
  // Reads in two steps: the ranks from the index, then the full records at those ranks. The GPS
  // condition belongs in the SQL because LIMIT must count geolocated ponds: filtering afterwards
  // could return 3 markers for a limit of 50 even when many more exist further on.
  Lecture lecture(magasin, std::string("SELECT rang") + kBassins +
                               (geolocalises ? " AND latitude_gps IS NOT NULL" : "") +
                               " ORDER BY rang LIMIT ?1");
  lecture.lierEntier(1, static_cast<long long>(limite));
  std::vector<long long> rangs;
  while (lecture.suivante()) rangs.push_back(lecture.entier(0));
  std::vector<Bassin> bassins;
  // The temporary list lives until the loop ends, so each record can be moved out of it instead of
  // copied.
  for (Json& fiche : lireElementsAuxRangs(magasin, *cleDe("bassins"), rangs))
    bassins.push_back(bassinDe(std::move(fiche)));
  return bassins;
}

// The figures over every pond: how many, how many geolocated, their surface, and what the view needs.
struct ChiffresBassins {
  long long nombre = 0;
  // Sum over the geolocated ponds alone, unlike `nombre`, which counts every pond.
  double surfaceGeolocalisee = 0;
  EtendueBassins etendue;
};

ChiffresBassins chiffresBassins(const Magasin& magasin) {
  // One aggregate row; the column order is what the indexes 0 to 8 below refer to.
  // `count(latitude_gps)` skips NULL, and `total` gives 0 where `sum` would give NULL. With
  // surfaces 100, 200 and 50, the last pond having no latitude, the row starts with 3, 2, 300.
  Lecture lecture(magasin, std::string("SELECT count(*), count(latitude_gps),"
                                       " total(CASE WHEN latitude_gps IS NOT NULL THEN surface END),"
                                       " total(latitude_gps), total(longitude_gps), min(latitude_gps),"
                                       " max(latitude_gps), min(longitude_gps), max(longitude_gps)") +
                               kBassins);
  ChiffresBassins chiffres;
  // An aggregate without GROUP BY gives a row even for an empty table, so this exit is for a read
  // that yields nothing; the figures then stay at zero.
  if (!lecture.suivante()) return chiffres;
  chiffres.nombre = lecture.entier(0);
  chiffres.surfaceGeolocalisee = lecture.nombre(2);
  EtendueBassins& e = chiffres.etendue;
  e.nombre = lecture.entier(1);
  e.sommeLat = lecture.nombre(3);
  e.sommeLon = lecture.nombre(4);
  // Without a geolocated pond the minima and maxima are NULL, and reading them would add a false
  // point to the box. Two opposite corners are enough to span it, longitude first: columns 7 and 5
  // are the minima, 8 and 6 the maxima.
  if (e.nombre > 0) {
    e.boite.etendre(lecture.nombre(7), lecture.nombre(5));
    e.boite.etendre(lecture.nombre(8), lecture.nombre(6));
  }
  return chiffres;
}

// A layer is on unless the page says exactly `false`: a missing switch, a null or a `couches` that
// is not an object all leave it on.
bool couche(const Json& couches, const char* nom) {
  return !couches.is_object() || couches.value(nom, Json(true)) != false;
}

Couches couchesDe(const Json& etat) {
  const Json couches = etat.value("couches", Json::object());
  // The initialiser is positional, so this order must follow the fields of `Couches`. As all the
  // values are booleans, two swapped entries would still compile and switch the wrong layers.
  return {
      couche(couches, "regions"),          couche(couches, "nomsRegions"), couche(couches, "departements"),
      couche(couches, "nomsDepartements"), couche(couches, "routes"),      couche(couches, "villages"),
      couche(couches, "bassins"),          couche(couches, "noms"),        couche(couches, "contours")};
}

// Missing, non-numeric and non-finite values all give the fallback, so the clamp and the view
// calculation do not receive a NaN from the page.
double nombreEtat(const Json& etat, const char* nom, double siAbsent) {
  const Json valeur = etat.value(nom, Json());
  return valeur.is_number() && std::isfinite(valeur.get<double>()) ? valeur.get<double>() : siAbsent;
}

// `snprintf` bounds the write to the buffer, so an enormous value is cut short instead of
// overrunning it. 14.5 gives "14.500000" with a point as the decimal separator.
std::string sixDecimales(double valeur) {
  char tampon[48];
  std::snprintf(tampon, sizeof tampon, "%.6f", valeur);
  return tampon;
}

// Ring points are [longitude, latitude]. Malformed points are skipped, and a ring without a usable
// point returns the box in its initial state.
Boite boiteAnneau(const Json& ring) {
  Boite boite;
  for (const Json& p : ring) {
    if (p.is_array() && p.size() >= 2 && p[0].is_number() && p[1].is_number())
      boite.etendre(p[0].get<double>(), p[1].get<double>());
  }
  return boite;
}

// The packs drawn: the active one first, then the overlays in the order asked (never the active one).
struct PacksVisibles {
  // The key drawn as the active pack: the one asked, or, for "principal" where none is stored, the newest
  // pack imported; empty when there is none.
  std::string cleActive;
  std::optional<FondsSig::Entree> actif;
  // Can be absent while `actif` is present, when the pack is listed but its geometry is not
  // obtained; callers test it separately.
  std::optional<GeometriePack> geometrieActive;
  // Parallel to `geometriesSuperposees`: both grow together, so the same index designates the same
  // pack.
  std::vector<std::string> superposes;
  std::vector<GeometriePack> geometriesSuperposees;
  Json liste = Json::array();
  // Empty on success. After a failure the other fields keep whatever was read before it.
  std::string erreur;
};

// The module opens on "principal"; without that historical background, on the newest pack the user imported
// (keys carry their import time in base 36, so the greatest is the newest), so that an imported background
// is drawn again each time the module opens.
std::optional<FondsSig::Entree> packActif(const std::vector<FondsSig::Entree>& entrees,
                                          const std::string& cle) {
  std::optional<FondsSig::Entree> plusRecent;
  for (const FondsSig::Entree& entree : entrees) {
    if (entree.id == cle) return entree;
    // Keys are compared as text. This follows the import time as long as the base 36 parts have
    // the same length, since digits sort before letters in ASCII.
    if (entree.id != "principal" && (!plusRecent || entree.id > plusRecent->id)) plusRecent = entree;
  }
  // The fallback applies to "principal" alone. Any other key that is not stored gives no active
  // pack, so the map does not silently switch to a different background.
  return cle == "principal" ? plusRecent : std::nullopt;
}

// The whole read sits in one `try`, so a failing pack store becomes a message in `erreur` and the
// ponds, outlines and figures can still be answered.
PacksVisibles lirePacks(Magasin& magasin, const std::string& cleDemandee, const Json& demandes) {
  PacksVisibles visibles;
  try {
    FondsSig fonds(magasin);
    const std::vector<FondsSig::Entree> entrees = fonds.lister();
    for (const FondsSig::Entree& entree : entrees) {
      const std::string libelle =
          entree.id == "principal" ? entree.name + " (historique protégé)" : entree.name;
      visibles.liste.push_back({{"id", entree.id}, {"name", entree.name}, {"libelle", libelle}});
    }
    visibles.actif = packActif(entrees, cleDemandee);
    // Must be set before the overlays are read, because the loop compares each request with the
    // key really drawn. If "principal" falls back to "pack:b:1", an overlay request for "pack:b:1"
    // is dropped, although the page never named it as active.
    if (visibles.actif) visibles.cleActive = visibles.actif->id;
    const std::string& cleActive = visibles.cleActive;
    if (visibles.actif) visibles.geometrieActive = fonds.geometrie(cleActive);
    if (demandes.is_array()) {
      for (const Json& demande : demandes) {
        const std::string cle = texteDe(demande);
        // Skips the active pack and repeated requests, so that no pack is drawn or counted twice.
        if (cle == cleActive || std::find(visibles.superposes.begin(), visibles.superposes.end(), cle) !=
                                    visibles.superposes.end())
          continue;
        auto geometrie = fonds.geometrie(cle);
        // An overlay whose geometry is not found is left out without an error, and its key does
        // not come back in `superposes`.
        if (!geometrie) continue;
        visibles.superposes.push_back(cle);
        visibles.geometriesSuperposees.push_back(std::move(*geometrie));
      }
    }
  } catch (const std::exception&) {
    visibles.erreur = kLectureFondsImpossible;
  }
  return visibles;
}

// Takes the layer by value and moves its parts, which avoids copying the drawn geometry into the
// answer.
Json calqueJson(CalquePack calque) {
  Json json = Json::object();
  json["polygones"] = std::move(calque.polygones);
  json["lignes"] = std::move(calque.lignes);
  json["points"] = std::move(calque.points);
  return json;
}

// Joins the filled fields from the smallest place to the largest. A village "A" with no commune
// and a region "B" gives "A, B", with no stray comma.
std::string localisation(const Json& fiche) {
  std::string texte;
  for (const char* champ : {"village", "commune", "region"}) {
    const std::string valeur = texteAffiche(fiche, champ);
    if (valeur.empty()) continue;
    if (!texte.empty()) texte += ", ";
    texte += valeur;
  }
  return texte.empty() ? "Localisation non précisée" : texte;
}

// Type and status disappear together with their separator when blank; the surface and the location
// are present in every case.
Json encadreSelection(const Bassin& bassin) {
  const Json& f = bassin.fiche;
  std::string detail;
  if (!texteAffiche(f, "type").empty()) detail += texteAffiche(f, "type") + " · ";
  detail += formatNombre(f.value("surface", Json())) + " m² · ";
  if (!texteAffiche(f, "statut").empty()) detail += texteAffiche(f, "statut") + " · ";
  detail += localisation(f);
  return {{"titre", texteAffiche(f, "code") + " · " + texteAffiche(f, "nom")},
          {"detail", detail},
          {"gps", "GPS : " + texteAffiche(f, "latitude") + ", " + texteAffiche(f, "longitude")}};
}

}  // namespace

// `position` is written only on success; on false the caller's value is untouched.
bool positionDuBassin(const Json& bassin, PositionBassin& position) {
  const auto gps = positionGps(bassin);
  if (!gps) return false;
  position = {gps->first, gps->second};
  return true;
}

Json vueCarteSig(Magasin& magasin, const Json& etatPage) {
  const Couches couches = couchesDe(etatPage);
  const std::string cleActive = texteAffiche(etatPage, "actif");
  const std::string selection = texteAffiche(etatPage, "selection");

  // Ponds: a page of the table and a page of the markers; the figures and the view over all of them.
  const bool illisibles = listeIllisible(magasin, *cleDe("bassins"));
  const ChiffresBassins chiffres = illisibles ? ChiffresBassins{} : chiffresBassins(magasin);
  const std::vector<Bassin> bassins =
      illisibles ? std::vector<Bassin>{} : pageBassins(magasin, false, limitePage(etatPage));
  // Markers have their own query and their own limit, because the first page of the table may hold
  // few geolocated ponds. With the layer off the query is not run.
  const std::vector<Bassin> places =
      illisibles || !couches.bassins ? std::vector<Bassin>{}
                                     : pageBassins(magasin, true, limitePage(etatPage, "limiteMarqueurs"));

  // Outlines.
  const Lignes lignesContours = lireLignes(magasin, *cleDe("contoursSig"));
  // These pointers aim into `lignesContours`, which must stay alive and unchanged until the last
  // use below.
  std::vector<const Json*> contours;
  for (const Json& element : lignesContours.lignes) {
    // The code below indexes `code` and `ring` without checking them again and relies on this
    // filter.
    if (estContourLisible(element)) contours.push_back(&element);
  }
  const std::string codeFocus = texteAffiche(etatPage, "contour");

  PacksVisibles packs = lirePacks(magasin, cleActive, etatPage.value("superposes", Json::array()));
  // Pointers into `packs`, which must not be moved or changed while they are in use. The active
  // pack comes first, so its localities are also searched first.
  std::vector<const GeometriePack*> visibles;
  if (packs.geometrieActive) visibles.push_back(&*packs.geometrieActive);
  for (const GeometriePack& g : packs.geometriesSuperposees) visibles.push_back(&g);
  Boite fond;
  for (const GeometriePack* g : visibles) fond.etendre(g->boite);

  EtatCarte etat;
  // A zoom of 100 becomes 64, 0.1 becomes 0.75, and a missing one becomes 1.
  etat.zoom = std::clamp(nombreEtat(etatPage, "zoom", 1), 0.75, 64.0);
  etat.panLat = nombreEtat(etatPage, "panLat", 0);
  etat.panLon = nombreEtat(etatPage, "panLon", 0);
  // Any value other than "bassins", including a missing one, selects the background view.
  etat.vueFond = etatPage.value("vue", Json("fond")) != "bassins";
  const Json localite = etatPage.value("localite", Json());
  if (localite.is_object()) {
    etat.localite = Localite{texteAffiche(localite, "nom"), "", texteAffiche(localite, "genre"),
                             nombreEtat(localite, "latitude", 0), nombreEtat(localite, "longitude", 0)};
  }
  for (const Json* contour : contours) {
    // An empty focus is excluded explicitly. The loop does not stop at a match, so if two outlines
    // share the code the last one sets the box.
    if (!codeFocus.empty() && (*contour)["code"] == codeFocus) etat.contour = boiteAnneau((*contour)["ring"]);
  }
  const Vue vue = calculerVue(etat, fond, chiffres.etendue);

  Json reponse = Json::object();
  reponse["vue"] = {{"centreLat", vue.centreLat}, {"centreLon", vue.centreLon}, {"dLat", vue.dLat},
                    {"dLon", vue.dLon},           {"zoom", etat.zoom},          {"vueFond", etat.vueFond}};

  // Drawing, in its order.
  reponse["fond"] =
      packs.geometrieActive ? calqueJson(dessinerPack(*packs.geometrieActive, vue, couches)) : Json();
  Json superpositions = Json::array();
  for (const GeometriePack& g : packs.geometriesSuperposees)
    superpositions.push_back(calqueJson(dessinerPack(g, vue, couches)));
  reponse["superpositions"] = superpositions;
  Json traces = Json::array();
  Json lignes = Json::array();
  for (const Json* contour : contours) {
    const std::string code = (*contour)["code"];
    const Json& ring = (*contour)["ring"];
    const double ha = surfacePolygoneHa(ring);
    lignes.push_back({{"code", code},
                      {"texte", texteAffiche(*contour, "name") + " · " + code +
                                    " · superficie calculée du polygone : " + formatNombre(ha, 4) +
                                    " ha (indicative). "}});
    // The descriptive line is already added at this point: switching the layer off hides the
    // drawing but keeps the list of outlines and their surfaces.
    if (!couches.contours) continue;
    const std::string chemin = cheminAnneau(ring, vue);
    if (chemin.empty()) continue;
    // The label is anchored 10 units above the first point of the ring, rounded to one decimal: a
    // projected y of 123.456 gives 113.5.
    const Point2 premier = projeter(vue, ring[0][0].get<double>(), ring[0][1].get<double>());
    traces.push_back({{"code", code},
                      {"d", chemin},
                      {"x", std::round(premier.x * 10) / 10},
                      {"y", std::round((premier.y - 10) * 10) / 10}});
  }
  reponse["contours"] = traces;
  reponse["lignesContours"] = lignes;
  // Locality names need two switches, the names and the villages.
  reponse["localites"] = couches.noms && couches.villages ? nomsLocalites(visibles, vue) : Json::array();
  reponse["nomsAdministratifs"] = nomsAdministratifs(visibles, vue, couches, etat.zoom);

  Json tableau = Json::array();
  for (const Bassin& bassin : bassins) {
    const Json& f = bassin.fiche;
    // The coordinates follow the parsed position: a record whose GPS texts are not accepted shows
    // dashes, not the raw text.
    tableau.push_back({{"id", f["id"]},
                       {"code", texteAffiche(f, "code")},
                       {"nom", texteAffiche(f, "nom")},
                       {"surface", formatNombre(f.value("surface", Json())) + " m²"},
                       {"latitude", bassin.geolocalise ? texteAffiche(f, "latitude") : "—"},
                       {"longitude", bassin.geolocalise ? texteAffiche(f, "longitude") : "—"},
                       {"geolocalise", bassin.geolocalise}});
  }
  Json marqueurs = Json::array();
  for (const Bassin& bassin : places) {
    const Json& f = bassin.fiche;
    const std::string id = f["id"];
    const Point2 p = projeter(vue, bassin.position.longitude, bassin.position.latitude);
    const bool choisi = id == selection;
    // Clamping keeps a pond outside the view visible at the edge: an x of 950 is placed at 876.
    // Selection takes precedence over the pond type for the colour.
    marqueurs.push_back({{"id", id},
                         {"code", texteAffiche(f, "code")},
                         {"nom", texteAffiche(f, "nom")},
                         {"x", std::round(std::clamp(p.x, 24.0, 876.0) * 10) / 10},
                         {"y", std::round(std::clamp(p.y, 24.0, 406.0) * 10) / 10},
                         {"rayon", choisi ? 13 : 10},
                         {"couleur", choisi                                        ? "selection"
                                     : texteAffiche(f, "type") == "Cage flottante" ? "cage"
                                                                                   : "autre"}});
  }
  // The selected pond, wherever it stands in the list.
  Json encadre;
  // Looked up by id because the selected pond may be beyond both pages. A record without a text
  // name is ignored, in line with the ponds kept by the index queries.
  if (!selection.empty() && !illisibles) {
    const TableParTexte<Json> choisi = enregistrementsAuxIds(magasin, *cleDe("bassins"), {selection});
    if (const auto trouve = choisi.find(selection);
        trouve != choisi.end() && trouve->second.value("nom", Json()).is_string())
      encadre = encadreSelection(bassinDe(trouve->second));
  }
  const long long geolocalises = chiffres.etendue.nombre;
  reponse["marqueurs"] = marqueurs;
  // Counts all geolocated ponds, not the markers sent, so it can exceed the length of `marqueurs`.
  reponse["nombreMarqueurs"] = couches.bassins ? geolocalises : 0;
  reponse["bassins"] = tableau;
  reponse["nombreBassins"] = chiffres.nombre;
  reponse["selection"] = encadre;
  reponse["aucunBassinGeolocalise"] = geolocalises == 0;
  reponse["cartes"] = {{"bassins", formatNombre(static_cast<double>(chiffres.nombre), 0)},
                       {"geolocalises", formatNombre(static_cast<double>(geolocalises), 0)},
                       {"sansGps", formatNombre(static_cast<double>(chiffres.nombre - geolocalises), 0)},
                       {"surface", formatNombre(chiffres.surfaceGeolocalisee) + " m²"}};

  // Packs and their texts.
  std::size_t localitesNommees = 0, regions = 0, departements = 0;
  // Level 2 labels count as departments, other positive levels as regions, and level 0 or below
  // adds nothing. A level 2 pack with 13 labels adds 13 departments.
  for (const GeometriePack* g : visibles) {
    localitesNommees += g->localites.size();
    (g->niveau == 2 ? departements : regions) += g->niveau > 0 ? g->etiquettes.size() : 0;
  }
  reponse["packs"] = packs.liste;
  reponse["erreurFonds"] = packs.erreur.empty() ? Json() : Json(packs.erreur);
  reponse["actifExiste"] = packs.actif.has_value();
  reponse["actif"] = packs.actif ? Json(packs.cleActive) : Json();
  reponse["superposes"] = packs.superposes;
  // Testing `packs.actif` first protects the access that follows. Excluding "principal" matches
  // the refusal in `retirerPack`.
  reponse["retirable"] = packs.actif && packs.actif->nombreObjets > 0 && packs.cleActive != "principal";
  reponse["fondAvecPositions"] = packs.geometrieActive && !packs.geometrieActive->boite.vide;
  reponse["bassinGeolocalise"] = geolocalises > 0;
  reponse["statutPack"] = packs.actif ? formatNombre(static_cast<double>(packs.actif->nombreObjets), 0) +
                                            " objets cartographiques chargés · " + packs.actif->name
                                      : "Aucun fond cartographique installé";
  reponse["localitesNommees"] =
      formatNombre(static_cast<double>(localitesNommees), 0) + " localités nommées dans le fond importé";
  reponse["ligneNiveaux"] = std::to_string(packs.superposes.size()) + " pack(s) superposé(s) · " +
                            std::to_string(regions) + " région(s) · " + std::to_string(departements) +
                            " département(s) dans les packs visibles. Les limites sont indicatives, non "
                            "cadastrales.";

  // Locality search over the active pack and the overlays.
  const std::string requete = sansBlancs(texteAffiche(etatPage, "recherche"));
  // Stays null when no search is asked; an empty array means that a search found nothing.
  Json resultats;
  if (!requete.empty()) {
    resultats = Json::array();
    const std::string cherche = minusculesFr(requete);
    for (const GeometriePack* g : visibles) {
      for (const Localite& l : g->localites) {
        // Leaves the inner loop only. Any later pack stops at its first locality, so the cap holds
        // over all packs.
        if (resultats.size() >= kResultatsMax) break;
        if (l.nomMinuscules.find(cherche) == std::string::npos) continue;
        resultats.push_back({{"nom", l.nom},
                             {"genre", l.genre},
                             {"latitude", l.latitude},
                             {"longitude", l.longitude},
                             {"libelle", l.nom + " · " + l.genre}});
      }
    }
  }
  reponse["resultats"] = resultats;
  // Without a chosen locality the key is absent from the answer, not null.
  if (etat.localite) {
    reponse["localite"] = {{"titre", "Localité : " + etat.localite->nom},
                           {"gps", "GPS : " + sixDecimales(etat.localite->latitude) + ", " +
                                       sixDecimales(etat.localite->longitude)}};
  }
  return reponse;
}

}  // namespace nivoka
