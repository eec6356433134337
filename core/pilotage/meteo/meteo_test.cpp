/*
 * Checks the weather code at two levels: the functions of meteo.h directly, with values placed on
 * and around their limits, then the commands through a test core whose store starts empty. The
 * second group plays the network side by passing made-up statuses, bodies and stamps, so no
 * request leaves the tests. Stamps are fixed texts, which makes the order of overlapping requests
 * and the displayed times repeatable. The expected texts are those the user reads, so rewording a
 * message means changing it here as well.
 */
#include "pilotage/meteo/meteo.h"

#include "tests/outils/essai_noyau.h"

namespace nivoka {
namespace {

using namespace essais;

// Covers the edges of several ranges, the gap at 4, and two inputs that are not numbers: a null
// and the text "0", which must not read as a clear sky.
TEST(Meteo, TexteDuCode) {
  const std::pair<Json, const char*> cas[] = {{0, "Ciel dégagé"},
                                              {1, "Partiellement nuageux"},
                                              {2, "Partiellement nuageux"},
                                              {3, "Partiellement nuageux"},
                                              {4, "Conditions variables"},
                                              {45, "Brouillard"},
                                              {48, "Brouillard"},
                                              {51, "Pluie ou bruine"},
                                              {67, "Pluie ou bruine"},
                                              {71, "Neige"},
                                              {80, "Averses"},
                                              {82, "Averses"},
                                              {95, "Orage"},
                                              {99, "Orage"},
                                              {nullptr, "Conditions variables"},
                                              {"0", "Conditions variables"}};
  for (const auto& [code, texte] : cas) EXPECT_EQ(libelleTemps(code), texte) << code.dump();
}

TEST(Meteo, RequetesEncodees) {
  EXPECT_EQ(requeteVilles("  Tillabéri "), "name=Tillab%C3%A9ri&count=8&language=fr&format=json");
  EXPECT_EQ(encoderValeurUrl("N'Guigmi"), "N%27Guigmi");
  EXPECT_EQ(encoderValeurUrl("a&b c"), "a%26b+c");
  EXPECT_EQ(encoderValeurUrl("Say-_.*"), "Say-_.*");
  // The tiny longitude fixes the notation of numbers: the exponent is written "e-7" as JavaScript
  // does, where C++ formatting would commonly give "e-07".
  const std::string requete =
      requetePrevisions({{"name", "X"}, {"latitude", 13.5116}, {"longitude", -2.5e-7}});
  // Compares the start and the end of the query, leaving the lists of requested measures free to
  // change.
  EXPECT_EQ(requete.substr(0, requete.find("&current")), "latitude=13.5116&longitude=-2.5e-7");
  EXPECT_TRUE(requete.ends_with("&timezone=auto&forecast_days=7"));
}

TEST(Meteo, VilleLisible) {
  EXPECT_TRUE(villeLisible({{"name", "Say"}, {"latitude", 13.1}, {"longitude", 2.3}}));
  // In turn: a null coordinate, a coordinate given as text, no coordinates, and a value that is
  // not an object.
  for (const Json& ville : {Json{{"name", "Niamey"}, {"latitude", nullptr}, {"longitude", 2}},
                            Json{{"name", "Niamey"}, {"latitude", "13.5"}, {"longitude", 2}},
                            Json{{"name", "Niamey"}}, Json::array()}) {
    EXPECT_FALSE(villeLisible(ville)) << ville.dump();
  }
}

// Builds a daily answer with as many days as the longer temperature list. The date is made by
// appending one digit to "2025-03-0", so it holds for at most nine days. Rain and wind are empty
// unless given, and so raise no risk.
Json journalier(Json maximums, Json minimums, Json pluies = Json::array(), Json vents = Json::array()) {
  Json jours = Json::array();
  for (size_t i = 0; i < std::max(maximums.size(), minimums.size()); ++i)
    jours.push_back("2025-03-0" + std::to_string(i + 1));
  return {{"daily",
           {{"time", jours},
            {"temperature_2m_max", maximums},
            {"temperature_2m_min", minimums},
            {"precipitation_sum", pluies},
            {"wind_speed_10m_max", vents}}}};
}

// Each case gives the beginnings of the expected texts, in order. The limits themselves must raise
// a risk, 39.9 must not, and the text "45" and the null beside it must be skipped. The values also
// fix the rounding: 50.04 is shown as 50 and 41.25 as 41,3. The last case has a maximum of 45 but
// no day, and expects nothing.
TEST(Meteo, RisquesAuxSeuils) {
  struct Cas {
    const char* nom;
    Json meteo;
    std::vector<std::string> debuts;
  };
  const Cas cas[] = {
      {"40 °C exactement", journalier({30, 40}, {20, 21}), {"Chaleur élevée prévue (jusqu'à 40 °C) :"}},
      {"39,9 °C", journalier({39.9, "45"}, {20, nullptr}), {}},
      {"2 °C exactement", journalier({20}, {2}), {"Température basse prévue (jusqu'à 2 °C) :"}},
      {"pluie et vent",
       journalier({20}, {10}, {30}, {50.04}),
       {"Fortes précipitations possibles (jusqu'à 30 mm/jour) :", "Vent fort possible (jusqu'à 50 km/h) :"}},
      {"tout",
       journalier({41.25}, {1.5}, {31}, {60}),
       {"Chaleur élevée prévue (jusqu'à 41,3 °C) :", "Température basse prévue (jusqu'à 1,5 °C) :",
        "Fortes précipitations possibles", "Vent fort possible"}},
      {"sans jour", {{"daily", {{"time", Json::array()}, {"temperature_2m_max", {45}}}}}, {}},
  };
  for (const Cas& c : cas) {
    const std::vector<std::string> risques = risquesMeteo(c.meteo);
    // Must stop the test on a mismatch, because the loop below indexes debuts by the positions of
    // risques.
    ASSERT_EQ(risques.size(), c.debuts.size()) << c.nom;
    for (size_t i = 0; i < risques.size(); ++i)
      EXPECT_TRUE(risques[i].starts_with(c.debuts[i])) << c.nom << risques[i];
  }
  // The table compares beginnings only, so one complete text is checked here.
  EXPECT_EQ(
      risquesMeteo(journalier({40}, {20}))[0],
      "Chaleur élevée prévue (jusqu'à 40 °C) : l'eau des bassins peu profonds se réchauffe et perd son "
      "oxygène : renouveler l'eau, aérer la nuit, réduire l'aliment aux heures chaudes et éviter pêches "
      "et transports.");
}

// The screen through the core's commands, the answers given as the network side would.
class EcranMeteo : public EssaiNoyau {
 protected:
  // Adds the town and the stamp to a copy of the reception, which gives the full arguments of the
  // command. Calls that keep the default stamp count as the same request time.
  Json recevoir(const Json& ville, const Json& reponse, const char* demandeeLe = "2025-03-04T09:15:02.123Z") {
    Json arguments = reponse;
    arguments["ville"] = ville;
    arguments["demandeeLe"] = demandeeLe;
    return reussir("meteo.recevoirPrevisions", arguments);
  }
  static Json ok(const Json& meteo) { return {{"statut", 200}, {"corps", meteo.dump()}}; }
  // Read through the core while the fixture is being built, which works because the base class is
  // constructed before this member. The store is still empty then, so this is the default town.
  const Json niamey_ = reussir("meteo.lire")["ville"];
  const Json say_ = {{"name", "Say"},
                     {"latitude", 13.1},
                     {"longitude", 2.37},
                     {"admin1", "Tillabéri"},
                     {"country", "Niger"}};
};

// With nothing stored, the default town is shown and there is no forecast. A failure consisting of
// a space must fall back to the default connection text.
TEST_F(EcranMeteo, PremierDemarrageHorsLigne) {
  const Json ecran = reussir("meteo.lire");
  EXPECT_EQ(ecran["lieu"], "Niamey, Niger");
  EXPECT_EQ(ecran["coordonnees"], "Coordonnées : 13,5°, 2,1°");
  EXPECT_TRUE(ecran["prevision"].is_null());
  const Json hors = recevoir(niamey_, {{"erreur", "Service injoignable."}});
  EXPECT_EQ(hors["erreur"], "Connexion indisponible : Service injoignable. Aucune prévision en cache.");
  EXPECT_EQ(recevoir(niamey_, {{"erreur", " "}})["erreur"],
            "Connexion indisponible : Connexion météo impossible. Aucune prévision en cache.");
  // Neither reading the screen nor receiving a failure may write, not even to save the default
  // town.
  EXPECT_EQ(magasin().cles(), std::vector<std::string>{}) << "rien n'est écrit";
}

TEST_F(EcranMeteo, PrevisionConserveeHorsLigne) {
  Json meteo = journalier({41, 35}, {25, 24});
  meteo["current"] = {{"temperature_2m", 38.06},
                      {"relative_humidity_2m", 12},
                      {"time", "2025-03-04T10:00"},
                      {"weather_code", 95}};
  recevoir(niamey_, ok(meteo));
  // Has the same stamp as the stored forecast, yet is not superseded because the comparison is
  // strict. Its error therefore reaches the screen, above the data kept from the first answer.
  const Json ecran = recevoir(niamey_, {{"statut", 502}, {"corps", ""}});
  EXPECT_EQ(ecran["erreur"],
            "Connexion indisponible : Service météo indisponible (HTTP 502). Dernières données enregistrées "
            "affichées ci-dessous.");
  // The stamp is 09:15 UTC and the screen shows it one hour ahead.
  EXPECT_EQ(ecran["miseAJour"], "Dernière mise à jour : 4 mars 2025 à 10:15 · DONNÉES EN CACHE");
  const Json& prevision = ecran["prevision"];
  EXPECT_EQ(prevision["cartes"][0], Json::parse(R"({"libelle":"Température","valeur":"38,1 °C"})"));
  // A measure that `current` does not hold shows as a dash.
  EXPECT_EQ(prevision["cartes"][2]["valeur"], "—");
  EXPECT_EQ(prevision["conditions"], "Orage · Observation : 2025-03-04 à 10:00");
  // The second day has temperatures but no code, rain, probability or wind, so the row must still
  // appear, with the general condition text and dashes.
  EXPECT_EQ(prevision["jours"][1], Json::parse(R"({"date":"02/03/2025","conditions":"Conditions variables",
    "min":"24 °C","max":"35 °C","pluie":"—","probabilite":"—","vent":"—"})"));
  // Only the maximum of 41 crosses a threshold; the lowest minimum, 24, is far from the cold
  // limit.
  EXPECT_EQ(prevision["risques"].size(), 1u);
  EXPECT_EQ(liste(kCleMeteoCache)["ville"], niamey_);
}

TEST_F(EcranMeteo, AutreVilleEtReponsesDepassees) {
  recevoir(niamey_, ok(journalier({30}, {20})));
  // Choosing a town keeps the old forecast, so the screen has to name the town the data belongs
  // to.
  reussir("meteo.choisirVille", {{"ville", say_}});
  Json ecran = reussir("meteo.lire");
  EXPECT_EQ(ecran["lieu"], "Say · Tillabéri, Niger");
  EXPECT_EQ(
      ecran["miseAJour"],
      "Dernière mise à jour : 4 mars 2025 à 10:15 · Attention : données conservées pour Niamey, et non Say");
  // A late answer for Niamey, asked before Say was chosen, is not stored as anybody's forecast.
  const auto avant = texte(kCleMeteoCache);
  // The flag alone would not prove that nothing was stored, hence the comparison of the raw cache
  // text before and after.
  EXPECT_EQ(recevoir(niamey_, ok(journalier({44}, {20})))["depassee"], true);
  EXPECT_EQ(texte(kCleMeteoCache), avant);
  // Of two requests for Say, the one asked first cannot replace the newer forecast.
  recevoir(say_, ok(journalier({31}, {20})), "2025-03-04T09:20:00.000Z");
  // Asked at 09:16 but received after the 09:20 forecast was stored: the stamp decides, not the
  // order of arrival, so the maximum stays 31 and does not become 45.
  EXPECT_EQ(recevoir(say_, ok(journalier({45}, {20})), "2025-03-04T09:16:00.000Z")["depassee"], true);
  EXPECT_EQ(liste(kCleMeteoCache)["meteo"]["daily"]["temperature_2m_max"], Json::array({31}));
}

TEST_F(EcranMeteo, EntreesRefusees) {
  EXPECT_EQ(erreur(appeler("meteo.choisirVille",
                           {{"ville", {{"name", "Niamey"}, {"latitude", nullptr}, {"longitude", 2}}}})),
            "Ville illisible : un nom, une latitude et une longitude sont attendus.");
  // A status of true has the wrong type, and is refused even though the town, body and stamp are
  // valid.
  EXPECT_EQ(erreur(appeler("meteo.recevoirPrevisions", {{"ville", niamey_},
                                                        {"statut", true},
                                                        {"corps", "{}"},
                                                        {"demandeeLe", "2025-03-04T09:15:02.123Z"}})),
            "Réponse du service illisible.");
  // One character is just below the minimum of two.
  EXPECT_EQ(erreur(appeler("meteo.requeteRecherche", {{"texte", "N"}})),
            "Saisissez au moins deux caractères.");
  // A stored town without finite coordinates reads as unreadable: Niamey again.
  ecrire(kCleMeteoVille, {{"name", "Say"}, {"latitude", nullptr}, {"longitude", 2.37}});
  EXPECT_EQ(reussir("meteo.lire")["lieu"], "Niamey, Niger");
  // With writes to this key made to fail, the choice must be refused outright, unlike a forecast
  // that cannot be saved, which still answers with the screen.
  refuserEcritures(kCleMeteoVille);
  EXPECT_EQ(erreur(appeler("meteo.choisirVille", {{"ville", say_}})),
            "La ville choisie n'a pas pu être enregistrée : rien n'a été enregistré.");
}

}  // namespace
}  // namespace nivoka
