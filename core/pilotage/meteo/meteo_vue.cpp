/*
 * Builds the JSON for the weather screen out of the store, without downloading or writing.
 * ecranMeteo takes the chosen town and the stored forecast, fills the parts that need no forecast,
 * then adds the update line and the forecast block when a cache exists. The town and the cache are
 * read separately, so they may disagree; ligneMiseAJour compares them and says so. Error text and
 * cached data are independent, and both can appear together.
 */
#include "pilotage/meteo/meteo_vue.h"

#include "pilotage/meteo/meteo.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

// The stored forecast when it holds a forecast answer.
std::optional<Json> previsionStockee(const Magasin& magasin) {
  auto cache = lireObjet(magasin, *cleDe("meteoCache"));
  // A cache whose "meteo" member is not an object counts as no cache, which lets ecranMeteo index
  // that member without testing it again.
  if (!cache || !membreMeteo(*cache, "meteo").is_object()) return std::nullopt;
  return cache;
}

std::string coordonnee(const Json& valeur) { return formatNombre(valeur, 1); }

Json carte(std::string_view libelle, const Json& valeur, std::string_view unite) {
  return {{"libelle", libelle}, {"valeur", mesureMeteo(valeur, unite)}};
}

Json prevision(const Json& meteo) {
  const Json& courant = membreMeteo(meteo, "current");
  std::string conditions = libelleTemps(membreMeteo(courant, "weather_code"));
  if (std::string heure = champTexte(courant, "time"); !heure.empty()) {
    // Replaces the first 'T' alone: "2025-03-04T14:00" reads "2025-03-04 à 14:00". A time without
    // one is shown unchanged.
    if (const auto t = heure.find('T'); t != std::string::npos) heure.replace(t, 1, " à ");
    conditions += " · Observation : " + heure;
  }
  const Json& journalier = membreMeteo(meteo, "daily");
  // Returns a reference, so the fallback null has to be static to outlive the call. A missing or
  // shorter series yields that null instead of reading past its end.
  auto serie = [&](std::string_view nom, size_t i) -> const Json& {
    const Json& valeurs = membreMeteo(journalier, nom);
    static const Json kAbsent;
    return valeurs.is_array() && i < valeurs.size() ? valeurs[i] : kAbsent;
  };
  Json jours = Json::array();
  const Json& dates = membreMeteo(journalier, "time");
  // The dates set the number of days, and the other series are matched to them by index; without
  // dates the list stays empty.
  for (size_t i = 0; i < dates.size(); ++i) {
    jours.push_back({{"date", formatDateFr(texteDe(dates[i]))},
                     {"conditions", libelleTemps(serie("weather_code", i))},
                     {"min", mesureMeteo(serie("temperature_2m_min", i), "°C")},
                     {"max", mesureMeteo(serie("temperature_2m_max", i), "°C")},
                     {"pluie", mesureMeteo(serie("precipitation_sum", i), "mm")},
                     {"probabilite", mesureMeteo(serie("precipitation_probability_max", i), "%")},
                     {"vent", mesureMeteo(serie("wind_speed_10m_max", i), "km/h")}});
  }
  Json risques = Json::array();
  for (std::string& risque : risquesMeteo(meteo)) risques.push_back(std::move(risque));
  return {{"cartes", Json::array({carte("Température", membreMeteo(courant, "temperature_2m"), "°C"),
                                  carte("Humidité", membreMeteo(courant, "relative_humidity_2m"), "%"),
                                  carte("Précipitations", membreMeteo(courant, "precipitation"), "mm"),
                                  carte("Vent", membreMeteo(courant, "wind_speed_10m"), "km/h")})},
          {"conditions", std::move(conditions)},
          {"jours", std::move(jours)},
          {"risques", std::move(risques)}};
}

std::string ligneMiseAJour(const Json& cache, const Json& ville, bool echec) {
  const std::string date = champTexte(cache, "date");
  const auto instant = instantIso(date);
  // A date that cannot be parsed is shown as stored rather than dropped.
  std::string ligne = "Dernière mise à jour : " + (instant ? formatDateHeureFr(*instant) : date);
  if (echec) ligne += " · DONNÉES EN CACHE";
  const Json& stockee = membreMeteo(cache, "ville");
  // The town may have been changed since the forecast was stored; the line then names both places
  // so the figures are not taken for the new town's.
  if (!memeLieu(stockee, ville)) {
    ligne += " · Attention : données conservées pour " + champTexte(stockee, "name") + ", et non " +
             champTexte(ville, "name");
  }
  return ligne;
}

}  // namespace

Json villeChoisie(const Magasin& magasin) {
  if (auto stockee = lireObjet(magasin, *cleDe("meteoVille"))) {
    if (auto ville = villeLisible(*stockee)) return *ville;
  }
  return villeParDefaut();
}

Json ecranMeteo(const Magasin& magasin, std::string_view erreur) {
  const Json ville = villeChoisie(magasin);
  const auto cache = previsionStockee(magasin);
  Json ecran = {{"ville", ville},
                {"lieu", libelleVille(ville)},
                {"coordonnees", "Coordonnées : " + coordonnee(membreMeteo(ville, "latitude")) + "°, " +
                                    coordonnee(membreMeteo(ville, "longitude")) + "°"},
                {"erreur", nullptr},
                {"miseAJour", nullptr},
                {"prevision", nullptr}};
  if (!erreur.empty()) {
    ecran["erreur"] =
        "Connexion indisponible : " + std::string(erreur) + " " +
        (cache ? "Dernières données enregistrées affichées ci-dessous." : "Aucune prévision en cache.");
  }
  if (cache) {
    ecran["miseAJour"] = ligneMiseAJour(*cache, ville, !erreur.empty());
    // The const operator[] requires the key to exist, which previsionStockee has already
    // established.
    ecran["prevision"] = prevision((*cache)["meteo"]);
  }
  return ecran;
}

}  // namespace nivoka
