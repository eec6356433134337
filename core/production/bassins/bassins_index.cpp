/*
 * Defines the derived table of the ponds and reads ponds back from it without parsing their stored
 * records. The column list says how each value is taken from a pond, either copied from a field or
 * computed by a function here. The SQL queries use those column names as text, so a renamed column
 * must be changed in both places. Reads keep the rows with a_nom = 1 and give nothing when the
 * list is known to be unreadable.
 */
#include "production/bassins/bassins_index.h"

#include <array>
#include <cmath>

#include "stockage/cles.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"
#include "stockage/nombres.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

using Sorte = ColonneDerivee::Sorte;

// The pond's own fields a search looks in, in their order; the farm's name follows them.
ValeurDerivee recherche(const Json& bassin) {
  std::string joint;
  bool premier = true;
  for (const char* champ : {"code", "nom", "type", "region", "commune", "village"}) {
    if (!premier) joint.push_back(' ');
    premier = false;
    joint += texteAffiche(bassin, champ);
  }
  // Lowercased once here, so a searched text must be lowercased the same way to match. "BAS-0002"
  // with "Cage C2" starts as "bas-0002 cage c2".
  return minusculesFr(joint);
}

// Both coordinates depend on the whole position, so a wrong longitude also makes the latitude null
// and the two columns are filled or null together.
ValeurDerivee latitudeGps(const Json& bassin) {
  const auto position = positionGps(bassin);
  return position ? ValeurDerivee(position->first) : ValeurDerivee();
}

ValeurDerivee longitudeGps(const Json& bassin) {
  const auto position = positionGps(bassin);
  return position ? ValeurDerivee(position->second) : ValeurDerivee();
}

// `latitude_gps`, `longitude_gps`: the map's markers and view, null for a pond without a usable position.
constexpr std::array<ColonneDerivee, 14> kColonnes = {{
    {"a_nom", Sorte::Calcul, {}, &nomEstUnTexte},
    {"code", Sorte::Texte, "code"},
    {"nom", Sorte::Texte, "nom"},
    {"type", Sorte::Texte, "type"},
    {"statut", Sorte::Texte, "statut"},
    {"ferme_id", Sorte::Texte, "fermeId"},
    {"surface", Sorte::Nombre, "surface"},
    {"profondeur", Sorte::Nombre, "profondeur"},
    {"densite_max", Sorte::Nombre, "densiteMax"},
    {"assec_min", Sorte::Nombre, "assecMinJours"},
    {"aeration", Sorte::Texte, "aeration"},
    {"recherche", Sorte::Calcul, {}, &recherche},
    {"latitude_gps", Sorte::Calcul, {}, &latitudeGps},
    {"longitude_gps", Sorte::Calcul, {}, &longitudeGps},
}};
constexpr std::array<std::string_view, 1> kRequetes = {"ferme_id"};

}  // namespace

std::optional<std::pair<double, double>> positionGps(const Json& bassin) {
  const Json latitude = bassin.value("latitude", Json());
  const Json longitude = bassin.value("longitude", Json());
  // Coordinates count only as texts. Blank ones are ruled out before the conversion, so that an
  // unfilled field cannot turn into a number.
  if (!latitude.is_string() || !longitude.is_string() || estBlanc(latitude.get_ref<const std::string&>()) ||
      estBlanc(longitude.get_ref<const std::string&>()))
    return std::nullopt;
  const double lat = nombreJsDe(latitude);
  const double lon = nombreJsDe(longitude);
  // The finite check is needed: a NaN compares false with 90 and 180 and would otherwise pass as a
  // position. The limits themselves are accepted.
  if (!std::isfinite(lat) || !std::isfinite(lon) || std::fabs(lat) > 90 || std::fabs(lon) > 180)
    return std::nullopt;
  return std::pair{lat, lon};
}

const IndexListe kIndexBassins{"bassins", "index_bassins", kColonnes, kRequetes};

// Uses the field names of the stored pond, such as "fermeId" for the column ferme_id. The rank,
// aeration and search text are left out.
Json BassinLu::figures() const {
  return {{"id", id},
          {"code", code},
          {"nom", nom},
          {"type", type},
          {"statut", statut},
          {"fermeId", fermeId},
          {"surface", surface},
          {"profondeur", profondeur},
          {"densiteMax", densiteMax},
          {"assecMinJours", assecMinJours}};
}

namespace {

// The used ponds that `condition` keeps (its parameter ?1 bound to `parametre` when given), in list order.
std::vector<BassinLu> lireBassinsOu(const Magasin& magasin, const std::string& condition,
                                    const std::string* parametre = nullptr) {
  std::vector<BassinLu> bassins;
  // When the index cannot tell, the list is taken as readable and the query goes ahead.
  if (magasin.illisibleSelonIndex(*cleDe("bassins")).value_or(false)) return bassins;
  // `condition` becomes part of the SQL, so it must be fixed text, with values passed through ?1.
  // The count uses the same condition, to reserve the exact room, and needs its own binding.
  Lecture compte(magasin, "SELECT count(*) FROM index_bassins WHERE a_nom = 1 AND " + condition);
  if (parametre) compte.lier(1, *parametre);
  bassins.reserve(static_cast<size_t>(compte.valeur()));
  // The loop reads the columns by position, so a column added or moved here shifts the numbers
  // below.
  Lecture lecture(magasin,
                  "SELECT rang, coalesce(id, ''), code, nom, type, statut, ferme_id, surface, profondeur,"
                  " densite_max, assec_min, aeration, recherche FROM index_bassins WHERE a_nom = 1 AND " +
                      condition + " ORDER BY rang");
  if (parametre) lecture.lier(1, *parametre);
  while (lecture.suivante()) {
    BassinLu bassin;
    bassin.rang = lecture.entier(0);
    bassin.id = lecture.texte(1);
    bassin.code = lecture.texte(2);
    bassin.nom = lecture.texte(3);
    bassin.type = lecture.texte(4);
    bassin.statut = lecture.texte(5);
    bassin.fermeId = lecture.texte(6);
    bassin.surface = lecture.nombre(7);
    bassin.profondeur = lecture.nombre(8);
    bassin.densiteMax = lecture.nombre(9);
    bassin.assecMinJours = lecture.nombre(10);
    bassin.aeration = lecture.texte(11);
    bassin.recherche = lecture.texte(12);
    bassins.push_back(std::move(bassin));
  }
  return bassins;
}

}  // namespace

// The condition "1" is true for every row.
std::vector<BassinLu> lireBassins(const Magasin& magasin) { return lireBassinsOu(magasin, "1"); }

// Applies the same two filters as lireBassins, so that the count matches the length of its list.
size_t nombreBassins(const Magasin& magasin) {
  if (magasin.illisibleSelonIndex(*cleDe("bassins")).value_or(false)) return 0;
  return static_cast<size_t>(Lecture(magasin, "SELECT count(*) FROM index_bassins WHERE a_nom = 1").valeur());
}

// The ids travel as one JSON array in a single parameter, whatever their number. Ponds come back
// in list order, not in that of `ids`; an id given twice yields its pond once, and an unknown one
// yields nothing.
std::vector<BassinLu> lireBassinsAuxIds(const Magasin& magasin, const std::vector<std::string>& ids) {
  const std::string liste = versTexteJson(Json(ids));
  return lireBassinsOu(magasin, "id IN (SELECT value FROM json_each(?1))", &liste);
}

}  // namespace nivoka
