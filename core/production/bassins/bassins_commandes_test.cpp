/*
 * Runs the pond commands by name against a test store and compares both the reply and what is
 * stored afterwards. Each test first writes the ponds, batches or readings it needs, then calls a
 * command through the fixture. The forms start from one valid pond, so a case lists only the
 * fields it changes. Refusal tests also check that the stored list has not moved, because a save
 * rewrites all of it.
 */
#include "production/bassins/bassins_commandes.h"

#include "production/essai_production.h"
#include "stockage/collections.h"
#include "tests/outils/transaction_essai.h"

namespace nivoka {
namespace {

using namespace essais;

// Written out again here, so that a change to the wording of the command makes these tests fail.
constexpr const char* kEchec =
    "Erreur : impossible de sauvegarder. Les modifications n’ont pas été appliquées.";

// Adds to the common production fixture a valid pond form and a shortcut to save it.
class Bassins : public EssaiProduction {
 protected:
  // Later values win: the model, then a name and a surface, then the case's own fields. The name
  // and surface are needed because the model's empty name and surface of "0" would be refused.
  static Json formulaire(Json autres = Json::object()) {
    Json champs = modeleBassin();
    champs.update({{"nom", "Étang nord"}, {"surface", "100"}});
    champs.update(autres);
    return champs;
  }
  // Without an id the call creates a pond; with one it edits that pond.
  Json enregistrer(Json autres, std::string id = "") {
    return appeler("bassins.enregistrer", {{"id", id}, {"bassin", formulaire(std::move(autres))}});
  }
};

// The form mixes spaces around the name and latitude, a decimal comma in the surface and a decimal
// point in the depth. The farm "f1" has to be among the fixture's farms, or the save would be
// refused.
TEST_F(Bassins, CreationAvecCodeEtChampsDansLOrdre) {
  const Json reponse = enregistrer({{"nom", "  Étang nord "},
                                    {"surface", "250,5"},
                                    {"profondeur", "1.2"},
                                    {"latitude", " 13.5 "},
                                    {"longitude", "2.1"},
                                    {"fermeId", "f1"}});
  EXPECT_EQ(reponse, Json::parse(R"({"ok":true,"message":"Enregistrement effectué."})"));
  Json stocke = liste(kCleBassins)[0];
  // The id is new on each run, so only its length is checked, and it is removed before the exact
  // comparison.
  EXPECT_EQ(stocke["id"].get<std::string>().size(), 36u);
  stocke.erase("id");
  // Comparing the text rather than the values also checks the key order and the types: "250,5" is
  // stored as the number 250.5, while the latitude stays a text, trimmed to "13.5".
  EXPECT_EQ(versTexteJson(stocke),
            R"({"code":"BAS-0001","nom":"Étang nord","type":"Étang en terre","fermeId":"f1","surface":250.5,)"
            R"("profondeur":1.2,"densiteMax":2,"aeration":"Non","assecMinJours":15,"region":"","commune":"",)"
            R"("village":"","latitude":"13.5","longitude":"2.1","statut":"Actif","observations":"",)"
            R"("createdAt":"2024-03-10T12:00:00.000Z","updatedAt":"2024-03-10T12:00:00.000Z"})");

  enregistrer({{"nom", "Cage C2"}});
  const Json bassins = liste(kCleBassins);
  EXPECT_EQ(bassins[0]["code"], "BAS-0002");  // newest first
  EXPECT_EQ(bassins[1]["code"], "BAS-0001");
}

// Several cases hold two faults at once to fix which one is reported: a depth of 0 with a density
// of -1 must give the depth message.
TEST_F(Bassins, RefusDansLOrdreSansRienEcrire) {
  ecrire(kCleBassins, Json::array({bassinEssai("b1", "BAS-0001", "Étang nord")}));
  // The raw text is kept so that the final check catches any rewrite, even one that would leave
  // equal values.
  const std::string avant = *texte(kCleBassins);
  struct Cas {
    Json champs;
    std::string id;
    const char* message;
  };
  // An empty id tries a creation. The last case has a valid form, since only then does the save
  // get as far as looking for the pond "disparu".
  const Cas cas[] = {
      {{{"nom", "  "}, {"profondeur", "40"}}, "", "Nom et surface en eau positive obligatoires."},
      {{{"surface", "0"}}, "", "Nom et surface en eau positive obligatoires."},
      {{{"surface", ""}}, "", "Nom et surface en eau positive obligatoires."},
      {{{"surface", "12abc"}}, "", "Nom et surface en eau positive obligatoires."},
      {{{"profondeur", "0"}, {"densiteMax", "-1"}}, "", "Profondeur moyenne invalide (en mètres)."},
      {{{"profondeur", "30.5"}}, "", "Profondeur moyenne invalide (en mètres)."},
      {{{"profondeur", "Infinity"}}, "", "Profondeur moyenne invalide (en mètres)."},
      {{{"densiteMax", "-1"}, {"fermeId", "inconnue"}},
       "",
       "Densité maximale et durée d’assec doivent être des nombres positifs."},
      {{{"assecMinJours", "-2"}}, "", "Densité maximale et durée d’assec doivent être des nombres positifs."},
      {{{"assecMinJours", "quinze"}},
       "",
       "Densité maximale et durée d’assec doivent être des nombres positifs."},
      {{{"surface", "1e308"}, {"fermeId", "inconnue"}},
       "",
       "Surface en eau : valeur trop élevée (10\u202F000\u202F000 m² au plus)."},
      {{{"densiteMax", "1000,5"}}, "", "Densité maximale : valeur trop élevée (1\u202F000 kg/m³ au plus)."},
      {{{"assecMinJours", "3000000"}},
       "",
       "Assec minimal entre deux cycles : valeur trop élevée (3\u202F650 jours au plus)."},
      {{{"fermeId", "inconnue"}, {"latitude", "13"}}, "", "Ferme inconnue."},
      {{{"latitude", "13,5"}, {"longitude", "2.1"}},
       "",
       "Coordonnées GPS invalides : latitude -90 à 90, longitude -180 à 180."},
      {{{"latitude", "13.5"}, {"longitude", " "}},
       "",
       "Coordonnées GPS invalides : latitude -90 à 90, longitude -180 à 180."},
      {{{"latitude", "91"}, {"longitude", "2"}},
       "",
       "Coordonnées GPS invalides : latitude -90 à 90, longitude -180 à 180."},
      {{{"latitude", "13"}, {"longitude", "-180.5"}},
       "",
       "Coordonnées GPS invalides : latitude -90 à 90, longitude -180 à 180."},
      {{{"latitude", "13"}, {"longitude", "2"}}, "disparu", "Bassin introuvable : modification refusée."},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(erreur(enregistrer(c.champs, c.id)), c.message) << c.champs.dump();
  }
  EXPECT_EQ(*texte(kCleBassins), avant);
}

// Empty density and drying period are stored as 0, whereas an empty surface is refused. Two empty
// GPS texts mean no position.
TEST_F(Bassins, ChampsNumeriquesVidesEtGpsVidesAcceptes) {
  reussir("bassins.enregistrer",
          {{"bassin",
            formulaire({{"densiteMax", ""}, {"assecMinJours", ""}, {"latitude", ""}, {"longitude", ""}})}});
  const Json stocke = liste(kCleBassins)[0];
  EXPECT_EQ(stocke["densiteMax"], 0);  // an empty number field counts 0
  EXPECT_EQ(stocke["assecMinJours"], 0);
  // Negative coordinates are valid, and 179 is allowed as a longitude though it would be out of
  // range as a latitude.
  reussir("bassins.enregistrer", {{"bassin", formulaire({{"latitude", "-13.25"}, {"longitude", "179"}})}});
}

TEST_F(Bassins, ModificationGardeLesChampsInconnusEtRefuseLaMiseHorsServiceEnProduction) {
  // "contour" is not a field of the form: it stands for any stored data that an edit must leave
  // alone.
  Json stocke = bassinEssai("b1", "BAS-0001", "Étang nord",
                            {{"createdAt", "2024-01-01T00:00:00.000Z"}, {"contour", {1, 2}}});
  ecrire(kCleBassins, Json::array({stocke}));
  ecrire(kCleLots, Json::array({lotEssai("L1", "LOT-0001", "b1")}));

  // L1 is a running batch of b1, so the pond may not leave service.
  EXPECT_EQ(erreur(enregistrer({{"statut", "Inactif"}}, "b1")),
            "Bassin en production : récoltez ou transférez d’abord ses lots (module Lots de poissons).");
  // This form keeps the model's "Actif" status, so the running batch does not prevent the edit.
  EXPECT_EQ(reussir("bassins.enregistrer",
                    {{"id", "b1"},
                     {"bassin", formulaire({{"nom", "Étang sud "}, {"densiteMax", "3"}})}})["message"],
            "Enregistrement effectué.");
  const Json modifie = liste(kCleBassins)[0];
  EXPECT_EQ(modifie["nom"], "Étang sud");
  EXPECT_EQ(modifie["densiteMax"], 3);
  // The merge touches only the keys the form supplies, so the unknown field, the code and the
  // creation date survive while updatedAt takes the current time.
  EXPECT_EQ(modifie["contour"], Json({1, 2}));
  EXPECT_EQ(modifie["code"], "BAS-0001");
  EXPECT_EQ(modifie["createdAt"], "2024-01-01T00:00:00.000Z");
  EXPECT_EQ(modifie["updatedAt"], "2024-03-10T12:00:00.000Z");

  // With the batch lost and ended, nothing runs in the pond any more and the same change of status
  // goes through.
  ecrire(kCleLots,
         Json::array({lotEssai("L1", "LOT-0001", "b1", {{"statut", "Perdu"}, {"dateFin", "2024-03-01"}})}));
  reussir("bassins.enregistrer", {{"id", "b1"}, {"bassin", formulaire({{"statut", "Inactif"}})}});
  EXPECT_EQ(liste(kCleBassins)[0]["statut"], "Inactif");
}

// Creation and edit share the same final write, and both must report its failure and leave the
// stored text untouched.
TEST_F(Bassins, EchecDEcritureSansRienChanger) {
  ecrire(kCleBassins, Json::array({bassinEssai("b1", "BAS-0001", "Étang nord")}));
  const std::string avant = *texte(kCleBassins);
  refuserEcritures(kCleBassins);
  EXPECT_EQ(erreur(enregistrer(Json::object())), kEchec);
  EXPECT_EQ(erreur(enregistrer(Json::object(), "b1")), kEchec);
  EXPECT_EQ(*texte(kCleBassins), avant);
}

// The text is not even valid JSON. It must come out identical, since replacing it with a fresh
// list would lose whatever could still be recovered.
TEST_F(Bassins, ListeIllisibleJamaisEcrasee) {
  ecrireTexte(kCleBassins, "{pas une liste");
  EXPECT_EQ(erreur(enregistrer(Json::object())),
            "La liste enregistrée des bassins est illisible : elle n’est pas modifiée.");
  EXPECT_EQ(*texte(kCleBassins), "{pas une liste");
}

// Goes through the reasons to refuse a deletion one after the other: a past transfer, then
// readings, then an unreadable list of readings. Only once all are gone may the pond be deleted.
TEST_F(Bassins, SuppressionGardeeParLesLotsEtLesReleves) {
  ecrire(kCleBassins,
         Json::array({bassinEssai("A", "BAS-0001", "Étang A"), bassinEssai("B", "BAS-0002", "Étang B")}));
  // A batch left A for B long ago, and was then harvested in B.
  ecrire(kCleLots, Json::array({lotEssai("L1", "LOT-0001", "B",
                                         {{"statut", "Récolté"},
                                          {"dateFin", "2023-09-01"},
                                          {"transferts",
                                           {{{"id", "T1"},
                                             {"date", "2023-05-01"},
                                             {"deBassinId", "A"},
                                             {"versBassinId", "B"},
                                             {"motif", ""}}}}})}));
  constexpr const char* kRefus = "Suppression refusée : 1 lot(s) et 0 relevé(s) d’eau liés.";
  EXPECT_EQ(erreur(appeler("bassins.verifierSuppression", {{"id", "A"}})), kRefus);
  EXPECT_EQ(erreur(appeler("bassins.supprimer", {{"id", "A"}})), kRefus);
  // The same batch in a register kept row by row, beside one that only mentions the letter.
  const Json transfere = liste(kCleLots)[0];
  // The list is emptied first so that the batches are then added one at a time instead of being
  // written as a whole.
  ecrire(kCleLots, Json::array());
  ASSERT_TRUE(essais::dansUneTransaction(magasin(), [&] {
    return ajouterEnTete(magasin(), *horloge_, kCleLots, transfere) &&
           ajouterEnTete(magasin(), *horloge_, kCleLots, lotEssai("L2", "LOT-0002", "B", {{"nom", "Lot A"}}));
  }));
  // Still one batch: L2 holds the letter in its name and so passes the SQL text search, but it has
  // no link to pond A and must not be counted.
  EXPECT_EQ(erreur(appeler("bassins.supprimer", {{"id", "A"}})), kRefus);

  ecrire(kCleLots, Json::array());
  // No batch is left, so the two readings alone must hold the pond back.
  ecrire("nivoka-pisci-qualite-eau-v1",
         Json::array({{{"id", "E1"}, {"bassinId", "A"}}, {{"id", "E2"}, {"bassinId", "A"}}}));
  EXPECT_EQ(erreur(appeler("bassins.supprimer", {{"id", "A"}})),
            "Suppression refusée : 0 lot(s) et 2 relevé(s) d’eau liés.");
  // "7" is valid JSON but not a list. It must refuse the deletion rather than count as no
  // readings.
  ecrireTexte("nivoka-pisci-qualite-eau-v1", "7");
  EXPECT_EQ(erreur(appeler("bassins.verifierSuppression", {{"id", "A"}})),
            "Suppression refusée : la liste enregistrée des relevés d’eau est illisible.");
  // None of the refused attempts may have removed a pond.
  EXPECT_EQ(liste(kCleBassins).size(), 2u);

  ecrire("nivoka-pisci-qualite-eau-v1", Json::array());
  reussir("bassins.verifierSuppression", {{"id", "A"}});
  EXPECT_EQ(reussir("bassins.supprimer", {{"id", "A"}})["message"], "Bassin supprimé.");
  EXPECT_EQ(liste(kCleBassins), Json::array({bassinEssai("B", "BAS-0002", "Étang B")}));
  // Deleting the same pond a second time is an error, not a silent success.
  EXPECT_EQ(erreur(appeler("bassins.supprimer", {{"id", "A"}})), "Bassin introuvable.");

  // Nothing points to B, so only the blocked write can stop this deletion, and B must remain.
  refuserEcritures(kCleBassins);
  EXPECT_EQ(erreur(appeler("bassins.supprimer", {{"id", "B"}})), kEchec);
  EXPECT_EQ(liste(kCleBassins).size(), 1u);
}

TEST_F(Bassins, VolumeDesValeursSaisies) {
  struct Cas {
    Json surface, profondeur;
    const char* volume;
  };
  // Unreadable, empty and negative factors give a volume of 0. 1000 by "1,25" gives 1250, shown
  // with a narrow no-break space between the thousands, and the last case passes numbers instead
  // of texts.
  const Cas cas[] = {{"12.5", "2", "25 m³"}, {"1000", "1,25", "1\u202F250 m³"},
                     {"", "1", "0 m³"},      {"abc", "1", "0 m³"},
                     {"-5", "1", "0 m³"},    {10, 0.33, "3,3 m³"}};
  for (const Cas& c : cas) {
    EXPECT_EQ(reussir("bassins.volume", {{"surface", c.surface}, {"profondeur", c.profondeur}})["volume"],
              c.volume)
        << c.surface.dump();
  }
}

}  // namespace
}  // namespace nivoka
