/*
 * Checks the batch figures against a table of small cases, each listing only the values it is
 * about. Every case runs twice, once through a DonneesLots built from all five lists and once
 * through the one-batch functions, which read harvests and sales back from a temporary store. The
 * same expected values serve both runs, so a difference between the two routes shows up as a
 * failure. Extra records that must not count are mixed into each case. Shorter tests cover records
 * without an id, batch labels and the reading of numbers.
 */
#include "production/indicateurs/indicateurs.h"

#include <gtest/gtest.h>

#include "stockage/collections.h"
#include "stockage/horloge.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"
#include "tests/outils/dossier_temporaire.h"
#include "tests/outils/transaction_essai.h"

namespace nivoka {
namespace {

// The base batch holds 1000 fish of 5 g stocked on 2024-03-01, and the worked figures of the cases
// rest on these values. Changing one of them shifts many expectations.
Json lotDeBase(Json changements = Json::object()) {
  Json lot = {{"id", "L1"},
              {"code", "LOT-0001"},
              {"nom", "Bassin nord"},
              {"statut", "En cours"},
              {"nombreInitial", 1000},
              {"poidsMoyenInitial", 5},
              {"poidsCible", 350},
              {"dateEmpoissonnement", "2024-03-01"}};
  // update replaces a field that exists and adds one that does not, so a case names only what
  // differs from the base.
  lot.update(changements);
  return lot;
}

// The count is a Json and not an int, so that cases can pass texts such as "abc" or " 20 ".
Json mort(Json nbMorts, const char* statut = "Réalisé") {
  return {{"id", "S"},     {"statut", statut},     {"cible", "Lot"},
          {"lotId", "L1"}, {"date", "2024-03-10"}, {"nbMorts", nbMorts}};
}

// There is no nbMorts field here, so these records bear on the withdrawal end alone.
Json traitement(const char* date, int delai, const char* statut = "Réalisé") {
  return {{"id", "T"},     {"statut", statut}, {"cible", "Lot"},
          {"lotId", "L1"}, {"date", date},     {"delaiAttenteJours", delai}};
}

// The id is derived from the date, so two weighings on one day share it. The cases tell them apart
// by weight and by place in the list.
Json pesee(const char* date, Json poids) {
  return {{"id", std::string("E-") + date}, {"lotId", "L1"}, {"date", date}, {"poidsMoyen", poids}};
}

// The same shape serves for feed and, through recolte, for harvests, because quantiteKg reads both
// alike.
Json quantite(const char* lotId, Json valeur, const char* unite) {
  return {{"id", "Q"}, {"lotId", lotId}, {"quantite", valeur}, {"unite", unite}};
}

Json recolte(int poissons, Json kg, const char* unite) {
  Json enregistrement = quantite("L1", kg, unite);
  // The number of fish is held apart from quantity and unit, which lets a case give 10 fish and
  // 0.5 tonnes in one record.
  enregistrement["nombrePoissons"] = poissons;
  return enregistrement;
}

// `quantite` is a number of fish here, with no unit.
Json venteVivants(int poissons) {
  return {{"id", "V"}, {"nature", "Poissons vivants"}, {"lotId", "L1"}, {"quantite", poissons}};
}

// Designated initialisers must follow the order of the members, so a new member has to be placed
// where the cases can name it in sequence.
struct Cas {
  const char* nom;
  Json lot;
  // Lists start as empty arrays and not as null, because ajouterBruit adds records to them and the
  // store tests write them out as lists.
  Json sante = Json::array();
  Json echantillonnages = Json::array();
  Json distributions = Json::array();
  Json production = Json::array();
  Json ventes = Json::array();
  // This date matters only to finDelaiAttente; the other figures do not depend on a reference day.
  const char* dateReference = "2024-04-01";
  Json attendu;  // only the figures the case is about
};

// Records of another batch and records that must not count, added to every case.
void ajouterBruit(Cas& cas) {
  // The value 999 is large enough that any of these records, if counted by mistake, would upset
  // the expected totals.
  cas.sante.push_back({{"statut", "Réalisé"}, {"cible", "Lot"}, {"lotId", "L2"}, {"nbMorts", 999}});
  // This one carries the right batch id but another target, so it checks the `cible` test and not
  // the batch filter.
  cas.sante.push_back({{"statut", "Réalisé"}, {"cible", "Bassin"}, {"lotId", "L1"}, {"nbMorts", 999}});
  // Its date is later than any weighing in the cases, so it would become the latest one if batches
  // were mixed up.
  cas.echantillonnages.push_back({{"lotId", "L2"}, {"date", "2030-01-01"}, {"poidsMoyen", 999}});
  cas.distributions.push_back(quantite("L2", 999, "kg"));
  cas.production.push_back({{"lotId", "L2"}, {"nombrePoissons", 999}, {"quantite", 9}, {"unite", "kg"}});
  // This sale is of the tested batch but not of live fish, and must leave `vendus` unchanged.
  cas.ventes.push_back({{"nature", "Poissons transformés"}, {"lotId", "L1"}, {"quantite", 999}});
}

// Every figure of a batch in one object, the way the cases name them.
Json chiffres(const Json& lot, const IndicateursLot& indicateurs, const CroissanceLot& croissance,
              std::optional<double> indice, const std::string& finAttente) {
  Json resultat = versJson(indicateurs);
  // Both objects end up in one flat set of keys, so a case can expect a head count and a growth
  // figure side by side.
  resultat.update(versJson(croissance));
  const auto jours = joursAvantCible(lot, indicateurs, croissance);
  // An empty optional becomes null, so a case can state that a figure must be absent.
  resultat["joursAvantCible"] = jours ? Json(*jours) : Json(nullptr);
  resultat["indiceConversion"] = indice ? Json(*indice) : Json(nullptr);
  resultat["tauxRationnement"] = tauxRationnement(indicateurs.poidsMoyen);
  resultat["finDelaiAttente"] = finAttente;
  return resultat;
}

void verifier(const Json& obtenu, const Json& attendu, const std::string& contexte) {
  // The loop runs over the expected keys, so figures a case does not mention are not checked.
  for (const auto& [cle, valeur] : attendu.items()) {
    // `at` throws on an unknown key, so a misspelt name in a case fails the test instead of
    // passing unnoticed.
    const Json& reel = obtenu.at(cle);
    // Numbers are compared with a small tolerance because they come from floating-point sums and
    // divisions. Anything else, including null against a number, must be equal exactly.
    if (valeur.is_number() && reel.is_number()) {
      EXPECT_NEAR(reel.get<double>(), valeur.get<double>(), 1e-9) << contexte << " : " << cle;
    } else {
      EXPECT_EQ(reel, valeur) << contexte << " : " << cle;
    }
  }
}

TEST(IndicateursLot, CasDeReference) {
  // Values sit on the edges of the rules. Weighings of 25 g on 2024-03-21 and 20 g on 2024-03-31
  // are listed in reverse to prove that dates decide: recent growth is (20 - 25) / 10 = -0.5,
  // overall (20 - 5) / 30 = 0.5. From 2024-03-01 to 2024-06-09 is 100 days, so half a gram more or
  // less gives exactly 0.005 per day, the rounding limit. A treatment of 2024-05-01 with 10 days
  // is tried on its first day, its last day and the day after.
  const Cas cas[] = {
      {.nom = "650 vivants sur 1000 : 50 morts, 200 récoltés, 100 vendus",
       .lot = lotDeBase(),
       .sante = {mort(50)},
       .production = {recolte(200, 40, "kg")},
       .ventes = {venteVivants(100)},
       .attendu = {{"effectif", 650},
                   {"survie", 95},
                   {"morts", 50},
                   {"recoltes", 200},
                   {"vendus", 100},
                   {"kgRecoltes", 40}}},
      {.nom = "le même lot récolté",
       .lot = lotDeBase({{"statut", "Récolté"}}),
       .sante = {mort(50)},
       .production = {recolte(200, 40, "kg")},
       .ventes = {venteVivants(100)},
       .attendu = {{"effectif", 0}, {"biomasse", 0}, {"survie", 95}}},
      {.nom = "morts au-delà du nombre empoissonné",
       .lot = lotDeBase(),
       .sante = {mort(1200)},
       .attendu = {{"effectif", 0}, {"survie", 0}}},
      {.nom = "mortalité planifiée sans effet",
       .lot = lotDeBase(),
       .sante = {mort(50, "Planifié")},
       .attendu = {{"morts", 0}, {"effectif", 1000}, {"survie", 100}}},
      {.nom = "rien d'empoissonné : pas de survie",
       .lot = lotDeBase({{"nombreInitial", 0}}),
       .attendu = {{"survie", nullptr}, {"effectif", 0}}},
      {.nom = "sans échantillonnage",
       .lot = lotDeBase(),
       .attendu = {{"poidsMoyen", 5},
                   {"datePoids", "2024-03-01"},
                   {"dernier", nullptr},
                   {"gmqRecent", nullptr},
                   {"gmqGlobal", nullptr},
                   {"joursAvantCible", nullptr}}},
      {.nom = "25 g vingt jours après 5 g",
       .lot = lotDeBase(),
       .echantillonnages = {pesee("2024-03-21", 25)},
       .attendu = {{"poidsMoyen", 25},
                   {"datePoids", "2024-03-21"},
                   {"biomasse", 25},
                   {"gmqRecent", 1},
                   {"gmqGlobal", 1},
                   {"joursAvantCible", 325}}},
      {.nom = "échantillonnage le jour de l'empoissonnement",
       .lot = lotDeBase(),
       .echantillonnages = {pesee("2024-03-01", 8)},
       .attendu =
           {{"poidsMoyen", 8}, {"gmqRecent", nullptr}, {"gmqGlobal", nullptr}, {"joursAvantCible", nullptr}}},
      {.nom = "échantillonnage plus léger que le précédent",
       .lot = lotDeBase(),
       .echantillonnages = {pesee("2024-03-31", 20), pesee("2024-03-21", 25)},
       .attendu =
           {{"poidsMoyen", 20}, {"gmqRecent", -0.5}, {"gmqGlobal", 0.5}, {"joursAvantCible", nullptr}}},
      {.nom = "même date : le dernier de la liste, poids sans valeur ignoré",
       .lot = lotDeBase(),
       .echantillonnages = {pesee("2024-03-21", 25), pesee("2024-03-21", 30), pesee("2024-04-30", "abc")},
       .attendu = {{"poidsMoyen", 30}, {"datePoids", "2024-03-21"}}},
      {.nom = "gain de 0,005 g par jour arrondi vers le haut",
       .lot = lotDeBase(),
       .echantillonnages = {pesee("2024-06-09", 5.5)},
       .attendu = {{"gmqRecent", 0.01}}},
      {.nom = "perte de 0,005 g par jour arrondie vers le haut",
       .lot = lotDeBase(),
       .echantillonnages = {pesee("2024-06-09", 4.5)},
       .attendu = {{"gmqRecent", 0}, {"joursAvantCible", nullptr}}},
      {.nom = "indice de conversion 1,46",
       .lot = lotDeBase(),
       .sante = {mort(100)},
       .echantillonnages = {pesee("2024-04-20", 120)},
       .distributions = {quantite("L1", 100, "kg"), quantite("L1", 0.05, "tonnes")},
       .attendu = {{"biomasse", 108}, {"indiceConversion", 1.46}}},
      {.nom = "aliment compté en sacs : pas d'indice",
       .lot = lotDeBase(),
       .echantillonnages = {pesee("2024-04-20", 120)},
       .distributions = {quantite("L1", 6, "sacs")},
       .attendu = {{"indiceConversion", nullptr}}},
      {.nom = "récolte en unités : comptée en poissons, pas en kg",
       .lot = lotDeBase(),
       .production = {recolte(300, 300, "unités"), recolte(10, 0.5, "tonnes")},
       .attendu = {{"recoltes", 310}, {"kgRecoltes", 500}, {"effectif", 690}}},
      {.nom = "nombres stockés en texte ou illisibles",
       .lot = lotDeBase({{"nombreInitial", "1000"}, {"poidsMoyenInitial", "x"}}),
       .sante = {mort("abc"), mort(" 20 ")},
       .attendu = {{"morts", 20}, {"effectif", 980}, {"survie", 98}, {"poidsMoyen", 0}}},
      {.nom = "ration : 0,8 g → 15 %",
       .lot = lotDeBase({{"poidsMoyenInitial", 0.8}}),
       .attendu = {{"tauxRationnement", 15}}},
      {.nom = "ration : 5 g → 6 %", .lot = lotDeBase(), .attendu = {{"tauxRationnement", 6}}},
      {.nom = "ration : 300 g → 2 %",
       .lot = lotDeBase({{"poidsMoyenInitial", 300}}),
       .attendu = {{"tauxRationnement", 2}}},
      {.nom = "délai d'attente : le jour du traitement",
       .lot = lotDeBase(),
       .sante = {traitement("2024-05-01", 10), traitement("2024-05-01", 30, "Planifié")},
       .dateReference = "2024-05-01",
       .attendu = {{"finDelaiAttente", "2024-05-11"}}},
      {.nom = "délai d'attente : le dernier jour",
       .lot = lotDeBase(),
       .sante = {traitement("2024-05-01", 10)},
       .dateReference = "2024-05-11",
       .attendu = {{"finDelaiAttente", "2024-05-11"}}},
      {.nom = "délai d'attente : le lendemain",
       .lot = lotDeBase(),
       .sante = {traitement("2024-05-01", 10)},
       .dateReference = "2024-05-12",
       .attendu = {{"finDelaiAttente", ""}}},
      {.nom = "délai d'attente : la plus tardive, date invalide ignorée",
       .lot = lotDeBase(),
       .sante = {traitement("2024-05-01", 10), traitement("2024-05-03", 5), traitement("1/5/2024", 90)},
       .dateReference = "2024-05-02",
       .attendu = {{"finDelaiAttente", "2024-05-11"}}},
      {.nom = "délai d'attente au-delà de 2100 : le lot reste bloqué",
       .lot = lotDeBase(),
       .sante = {traitement("2024-05-01", 3000000)},
       .dateReference = "2026-12-15",
       .attendu = {{"finDelaiAttente", "2100-12-31"}}},
  };

  // The folder is declared before the store so that it is destroyed after it, once the database
  // file is no longer in use.
  essais::DossierTemporaire dossier;
  Magasin magasin(dossier.chemin() / "essai.sqlite");
  // The clock is fixed, so what is written does not depend on the day the test runs.
  HorlogeFixe horloge(Instant{});
  // Each case is taken by value because ajouterBruit changes it, while the table is const.
  for (Cas c : cas) {
    ajouterBruit(c);
    // The five pointers are given by position and have the same type, so swapping two of them
    // would compile and mix up the registers.
    const DonneesLots donnees({&c.sante, &c.echantillonnages, &c.distributions, &c.production, &c.ventes});
    const IndicateursLot enLot = indicateursLot(c.lot, donnees);
    // The context names the route, which tells from a failure message whether the bulk or the
    // one-batch form went wrong.
    verifier(chiffres(c.lot, enLot, croissanceLot(c.lot, donnees), indiceConversion(c.lot, enLot, donnees),
                      finDelaiAttente(c.lot, donnees, c.dateReference)),
             c.attendu, std::string(c.nom) + " (tous les lots)");

    // The one-batch forms read harvests and sales from the store and give the same figures.
    ASSERT_TRUE(essais::dansUneTransaction(magasin, [&] {
      // One store serves the whole loop, so both registers are written for every case, even one
      // without harvests; otherwise a case could see the rows of the one before. The && makes the
      // lambda return false if either write fails.
      return ecrireCollection(magasin, horloge, "nivoka-pisci-production-v1", c.production) &&
             ecrireCollection(magasin, horloge, "nivoka-pisci-ventes-v1", c.ventes);
    }));
    // Health records and weighings are passed directly, and only harvests and sales come from the
    // store.
    const IndicateursLot seul = indicateursLot(magasin, c.lot, c.sante, c.echantillonnages);
    // Each figure here comes from the overload taking a JSON list, against the same expected
    // values as the bulk run.
    verifier(chiffres(c.lot, seul, croissanceLot(c.lot, c.echantillonnages),
                      indiceConversion(c.lot, seul, c.distributions),
                      finDelaiAttente(c.lot, c.sante, c.dateReference)),
             c.attendu, std::string(c.nom) + " (un lot)");
    // Exact equality holds because the counts in the cases are whole numbers, which doubles add
    // without error at this size.
    EXPECT_EQ(mortsLot("L1", c.sante), enLot.morts) << c.nom;
    EXPECT_EQ(sortiesLot(magasin, "L1").recoltes, enLot.recoltes) << c.nom;
  }
}

TEST(IndicateursLot, RecoltesEtVentesSansIdComptent) {
  essais::DossierTemporaire dossier;
  Magasin magasin(dossier.chemin() / "essai.sqlite");
  ASSERT_TRUE(essais::dansUneTransaction(magasin, [&] {
    // The JSON text is written as it stands, so the list can hold what a typed helper would not:
    // no id, a count given as text, and the entries 7 and null, which are not objects.
    return magasin.ecrire("nivoka-pisci-production-v1",
                          R"([{"lotId":"L1","nombrePoissons":"12","quantite":2,"unite":"tonnes"},7,null])") &&
           magasin.ecrire("nivoka-pisci-ventes-v1",
                          R"([{"nature":"Poissons vivants","lotId":"L1","quantite":3}])");
  }));
  const Sorties sorties = sortiesLot(magasin, "L1");
  // The text "12" is read as a number, and the two entries that are not objects add nothing.
  EXPECT_EQ(sorties.recoltes, 12);
  // 2 tonnes are 2000 kg.
  EXPECT_EQ(sorties.kgRecoltes, 2000);
  EXPECT_EQ(sorties.vendus, 3);
}

TEST(IndicateursLot, LibelleLot) {
  const Json avecNom = {{"code", "LOT-0003"}, {"nom", "Bassin nord"}};
  // An empty name must give the code alone, with no trailing separator.
  const Json sansNom = {{"code", "LOT-0004"}, {"nom", ""}};
  EXPECT_EQ(libelleLot(&avecNom), "LOT-0003 · Bassin nord");
  EXPECT_EQ(libelleLot(&sansNom), "LOT-0004");
  // A null pointer is a valid argument and stands for a batch that could not be found.
  EXPECT_EQ(libelleLot(nullptr), "Lot non retrouvé");
}

TEST(IndicateursLot, QuantiteKgEtLectureDesNombres) {
  EXPECT_EQ(quantiteKg(quantite("L1", 2.5, "kg")), 2.5);
  EXPECT_EQ(quantiteKg(quantite("L1", "1,5", "tonnes")), 0);  // not a number as the page read it
  // The same quantity with a decimal point is read, even as text: 1.5 × 1000 = 1500.
  EXPECT_EQ(quantiteKg(quantite("L1", "1.5", "tonnes")), 1500);
  EXPECT_EQ(quantiteKg(quantite("L1", 4, "litres")), 0);
  // An infinite value is read as 0; let through, it would spoil every sum it entered.
  EXPECT_EQ(nombreLu(Json("Infinity")), 0);
  // Values that are not numbers still have a defined reading: true counts as 1 and an array as 0,
  // so a malformed record does not throw.
  EXPECT_EQ(nombreLu(Json(true)), 1);
  EXPECT_EQ(nombreLu(Json::array()), 0);
}

}  // namespace
}  // namespace nivoka
