/*
 * Runs the water-quality commands from end to end: the tests start from stored lists, call a
 * command by its name, then compare the answer, the stored text or both. The fixture lays down
 * ponds and batches, and its form helper supplies a pond, a date and an hour that a test overrides
 * field by field. The clock stands at noon on 2024-03-10, which decides what counts as a future
 * date and how old a reading is. Refusals, the stored record, the screen, the history with its
 * deletion, and a list that cannot be written or read are covered in turn.
 */
#include "production/eau/qualite_eau_commandes.h"

#include "production/essai_production.h"

namespace nivoka {
namespace {

using namespace essais;

// The ponds differ on purpose: A holds tilapia, B holds Clarias, C is active but has no batch, and
// H is inactive. Changing a pond or a batch here shifts the expected species, row order and card
// counts of several tests.
class QualiteEau : public EssaiProduction {
 protected:
  // The base SetUp runs first, then the ponds and batches are written over its storage. No reading
  // is stored here, so a test that saves through the form gets EAU-0001 as its first code.
  void SetUp() override {
    EssaiProduction::SetUp();
    ecrire(kCleBassins,
           Json::array({bassinEssai("A", "BAS-0001", "Étang nord"), bassinEssai("B", "BAS-0002", "Étang sud"),
                        bassinEssai("C", "BAS-0003", "Bac vide"),
                        bassinEssai("H", "BAS-0004", "Vieux bac", {{"statut", "Inactif"}})}));
    ecrire(kCleLots, Json::array({lotEssai("L1", "LOT-0001", "A"),
                                  lotEssai("L2", "LOT-0002", "B", {{"espece", "Clarias"}})}));
  }

  // Posts a form that is valid except that nothing is measured: a test must fill in at least one
  // parameter to have it accepted, as empty strings are read as "not measured".
  Json enregistrer(Json autres) {
    Json champs = {{"bassinId", "A"},      {"date", "2024-03-10"}, {"heure", "06:30"},
                   {"temperature", ""},    {"oxygene", ""},        {"ph", ""},
                   {"ammoniac", ""},       {"nitrites", ""},       {"transparence", ""},
                   {"renouvellement", ""}, {"observations", ""}};
    // Replaces only the keys a test names, so each case shows just the fields that matter to it.
    champs.update(autres);
    return appeler("eau.enregistrer", {{"releve", champs}});
  }
  Json lister() { return reussir("eau.lister"); }
  // The returned reference points into the view, so the view must outlive it; a temporary view is
  // fine only when the value is read in the same expression. An unknown id gives a static null,
  // which stays valid after the return.
  static const Json& ligneDe(const Json& vue, std::string_view id) {
    for (const Json& ligne : vue["lignes"]) {
      if (ligne["id"] == id) return ligne;
    }
    static const Json vide;
    return vide;
  }
};

// Cases with two faults fix the order of the checks: an empty pond with a date in 2030 must answer
// about the pond, and pH 14,1 with temperature 46 must answer about the pH.
TEST_F(QualiteEau, RefusDansLOrdreSansRienEcrire) {
  // One accepted reading goes in first, so that there is a stored text to compare after each
  // refusal.
  enregistrer({{"oxygene", "5"}});
  const std::string avant = *texte(kCleEau);
  struct Cas {
    Json champs;
    const char* message;
  };
  // Some values pass one check to reach another. "2024-02-30" sorts before today as text, so only
  // the calendar check can refuse it; "1e308" is a well-formed number and is stopped by the upper
  // limit; "7abc" shows that a number followed by letters is not read as 7. A note alone, or a
  // blank temperature, is not a measurement.
  const Cas cas[] = {
      {{{"bassinId", ""}, {"date", "2030-01-01"}}, "Choisissez un bassin."},
      {{{"bassinId", "Z"}}, "Choisissez un bassin."},
      {{{"date", "2024-03-11"}, {"heure", "x"}}, "La date du relevé ne peut pas être dans le futur."},
      {{{"date", ""}}, "La date du relevé ne peut pas être dans le futur."},
      {{{"date", "10.03.2024"}}, "La date du relevé ne peut pas être dans le futur."},
      {{{"heure", "6:30"}, {"ph", "abc"}}, "Heure invalide."},
      {{{"heure", "99:99"}}, "Heure invalide."},
      {{{"heure", "24:00"}}, "Heure invalide."},
      {{{"heure", ""}}, "Heure invalide."},
      {{{"temperature", "7abc"}, {"ph", "-1"}}, "Température (°C) : valeur invalide."},
      {{{"oxygene", "Infinity"}}, "Oxygène dissous (mg/L) : valeur invalide."},
      {{{"ph", "-1"}}, "pH : valeur invalide."},
      {{{"ammoniac", "NaN"}}, "Ammoniac total (mg/L) : valeur invalide."},
      {{{"nitrites", "1,2,3"}}, "Nitrites (mg/L) : valeur invalide."},
      {{{"transparence", "-0,5"}}, "Transparence (cm, disque de Secchi) : valeur invalide."},
      {{{"renouvellement", "dix"}}, "Eau renouvelée (% du volume) : valeur invalide."},
      {{{"observations", "rien"}}, "Saisissez au moins une mesure."},
      {{{"temperature", " "}}, "Saisissez au moins une mesure."},
      {{{"ph", "14,1"}, {"temperature", "46"}}, "Le pH va de 0 à 14."},
      {{{"temperature", "45,5"}, {"renouvellement", "1001"}}, "Température invalide."},
      {{{"renouvellement", "1001"}}, "Renouvellement invalide."},
      {{{"oxygene", "100,1"}}, "Oxygène dissous (mg/L) : valeur trop élevée (100 mg/L au plus)."},
      {{{"ammoniac", "1e308"}}, "Ammoniac total (mg/L) : valeur trop élevée (1\u202F000 mg/L au plus)."},
      {{{"nitrites", "1000,01"}}, "Nitrites (mg/L) : valeur trop élevée (1\u202F000 mg/L au plus)."},
      {{{"transparence", "10001"}},
       "Transparence (cm, disque de Secchi) : valeur trop élevée (10\u202F000 cm au plus)."},
      {{{"date", "2024-02-30"}, {"oxygene", "5"}}, "La date du relevé ne peut pas être dans le futur."},
  };
  // The whole stored text is compared after every case, so a refusal that still wrote, or took a
  // code, would show at once.
  for (const Cas& c : cas) {
    EXPECT_EQ(erreur(enregistrer(c.champs)), c.message) << c.champs.dump();
    EXPECT_EQ(*texte(kCleEau), avant);
  }
}

// The hour 23:59 is later than the noon of the clock and is still accepted, because only the date
// is compared with today. Blanks around the temperature and the note are trimmed, and a decimal
// comma is read.
TEST_F(QualiteEau, ReleveEnregistreEtJuge) {
  const Json reponse = enregistrer({{"heure", "23:59"},
                                    {"temperature", " 28 "},
                                    {"oxygene", "1,9"},
                                    {"ph", "7,2"},
                                    {"renouvellement", "10"},
                                    {"observations", " eau verte "}});
  EXPECT_EQ(reponse["message"],
            "Relevé EAU-0001 enregistré · Oxygène : 1,9 mg/L : aérer ou renouveler l'eau, réduire l'aliment");
  // Works on a copy, without the id, since that is generated anew for each reading and cannot be
  // written into the expected text.
  Json stocke = liste(kCleEau)[0];
  stocke.erase("id");
  // Compares text rather than values, which also fixes the order of the keys. Parameters left
  // empty are stored as null, not dropped, and 28 is written without decimals.
  EXPECT_EQ(
      versTexteJson(stocke),
      R"({"code":"EAU-0001","bassinId":"A","date":"2024-03-10","heure":"23:59","temperature":28,)"
      R"("oxygene":1.9,"ph":7.2,"ammoniac":null,"nitrites":null,"transparence":null,"renouvellement":10,)"
      R"("observations":"eau verte","createdAt":"2024-03-10T12:00:00.000Z"})");
  // Clarias breathes air: 1,9 mg/L is only a warning there.
  EXPECT_EQ(enregistrer({{"bassinId", "B"}, {"oxygene", "1,9"}})["message"],
            "Relevé EAU-0002 enregistré · Oxygène : 1,9 mg/L (minimum conseillé 2 mg/L)");
  // New readings go to the head of the list, so the second one saved is now at index 0.
  EXPECT_EQ(liste(kCleEau)[0]["code"], "EAU-0002");
  // Only the renewal: accepted, nothing judged.
  EXPECT_EQ(enregistrer({{"bassinId", "C"}, {"renouvellement", "0"}})["message"],
            "Relevé EAU-0003 enregistré · paramètres dans les normes.");
  // A renewal of 0 is a measured value, so the pond has a reading and shows "Bon" instead of
  // "Aucun relevé".
  EXPECT_EQ(ligneDe(lister(), "C")["etat"], "Bon");
}

TEST_F(QualiteEau, EcranEtatsCartesEtOrdre) {
  // R2 is stored after R1 but is older by the hour, and R5 ties with R1. If either were taken as
  // the latest of pond A, its oxygen would read 6 or 9 mg/L and the pond would no longer be
  // "Attention".
  ecrire(kCleEau, Json::array({
                      {{"id", "R1"},
                       {"code", "EAU-0001"},
                       {"bassinId", "A"},
                       {"date", "2024-03-09"},
                       {"heure", "18:00"},
                       {"oxygene", 2.0},
                       {"temperature", 26}},
                      {{"id", "R2"},
                       {"code", "EAU-0002"},
                       {"bassinId", "A"},
                       {"date", "2024-03-09"},
                       {"heure", "06:30"},
                       {"oxygene", 6}},
                      {{"id", "R3"},
                       {"code", "EAU-0003"},
                       {"bassinId", "B"},
                       {"date", "2023-09-10"},
                       {"heure", "06:30"},
                       {"oxygene", 0.5},
                       {"ph", 7}},
                      {{"id", "R4"},
                       {"code", "EAU-0004"},
                       {"bassinId", "H"},
                       {"date", "2024-03-10"},
                       {"heure", "06:30"},
                       {"ph", 7}},
                      // Same day and hour as R1, stored after it: R1 stays the latest.
                      {{"id", "R5"},
                       {"code", "EAU-0005"},
                       {"bassinId", "A"},
                       {"date", "2024-03-09"},
                       {"heure", "18:00"},
                       {"oxygene", 9}},
                  }));
  const Json vue = lister();
  // Urgent, Attention, Aucun relevé, Bon; the inactive pond has no row.
  std::vector<std::string> ids;
  for (const Json& l : vue["lignes"]) ids.push_back(l["id"]);
  // B comes first because 0,5 mg/L is urgent even for Clarias; A follows with 2 mg/L, under the
  // tilapia minimum of 3; C has no reading at all.
  EXPECT_EQ(ids, (std::vector<std::string>{"B", "A", "C"}));
  const Json& a = ligneDe(vue, "A");
  EXPECT_EQ(a["detail"], "BAS-0001 · Tilapia");
  EXPECT_EQ(a["dernier"], Json({{"date", "09/03/2024 18:00"}, {"age", "il y a 1 j"}}));
  EXPECT_EQ(a["mesures"]["oxygene"], "2 mg/L");
  EXPECT_EQ(a["mesures"]["temperature"], "26 °C");
  // R1 did not measure the pH, so the row shows a dash: a row is one reading, not a mix of the
  // latest known values.
  EXPECT_EQ(a["mesures"]["ph"], "—");
  EXPECT_EQ(a["etat"], "Attention");
  EXPECT_EQ(a["constats"], "Oxygène : 2 mg/L (minimum conseillé 3 mg/L)");
  // Six months old: its state stays, and the running batch misses a reading.
  const Json& b = ligneDe(vue, "B");
  EXPECT_EQ(b["etat"], "Urgent");
  // From 2023-09-10 to 2024-03-10 there are 182 days, 29 February included.
  EXPECT_EQ(b["dernier"]["age"], "il y a 182 j");
  const Json& c = ligneDe(vue, "C");
  EXPECT_EQ(c["detail"], "BAS-0003 · sans poisson");
  EXPECT_EQ(c["etat"], "Aucun relevé");
  EXPECT_EQ(c["dernier"], nullptr);
  EXPECT_EQ(c["aDesReleves"], false);
  // The totals come from the readings, not from the rows: the five include R4, and the three ponds
  // are A, B and the inactive H.
  EXPECT_EQ(vue["cartes"]["releves"], Json({{"valeur", "5"}, {"detail", "3 bassin(s) suivis"}}));
  EXPECT_EQ(vue["cartes"]["urgences"]["valeur"], "1");
  EXPECT_EQ(vue["cartes"]["aSurveiller"]["valeur"], "1");
  // Only B counts: it holds a batch and its reading is 182 days old. A was read yesterday, and C,
  // though never read, holds no fish.
  EXPECT_EQ(vue["cartes"]["manquants"],
            Json({{"valeur", "1"}, {"detail", "bassin(s) en production sans relevé depuis 3 jours"}}));
  // The empty form proposes the pond of the first row, here the urgent one.
  EXPECT_EQ(vue["modele"]["bassinId"], "B");
  EXPECT_EQ(vue["modele"]["heure"], "06:30");
  // The form searches its active ponds, each with the species whose thresholds apply.
  EXPECT_EQ(reussir("eau.options", Json::object())["options"][0],
            Json({{"valeur", "A"}, {"libelle", "BAS-0001 · Étang nord"}, {"espece", "Tilapia"}}));
  EXPECT_EQ(
      vue["aide"],
      "Seuils indicatifs : oxygène ≥ 3 mg/L pour le tilapia (≥ 2 mg/L pour le clarias, qui respire aussi "
      "l’air) · pH 6,5 à 8,5 · ammoniac ≤ 1 mg/L · nitrites ≤ 0,5 mg/L · température optimale du tilapia "
      "25–32 °C. Mesurez l’oxygène au lever du jour, quand il est au plus bas. En cas d’alerte : aérer, "
      "renouveler l’eau et réduire ou suspendre l’aliment.");
  // A pond holding no batch is judged with the ranges of "Autre": 23 °C is below 24.
  enregistrer({{"bassinId", "C"}, {"temperature", "23"}});
  // The latest reading of C is the one just saved, and its 23 °C would have read "optimum 25–32
  // °C" had the tilapia ranges been used.
  EXPECT_EQ(ligneDe(lister(), "C")["constats"], "Température : 23 °C (optimum 24–30 °C)");
}

TEST_F(QualiteEau, HistoriqueCourbesEtSuppression) {
  // R1 carries an oxygen of 0 and R2 has no temperature, to tell a zero from a missing value; R3
  // belongs to another pond and must stay out of the history of A.
  ecrire(kCleEau, Json::array({
                      {{"id", "R1"},
                       {"code", "EAU-0001"},
                       {"bassinId", "A"},
                       {"date", "2024-03-01"},
                       {"heure", "06:30"},
                       {"oxygene", 0},
                       {"temperature", 26},
                       {"renouvellement", 15}},
                      {{"id", "R2"},
                       {"code", "EAU-0002"},
                       {"bassinId", "A"},
                       {"date", "2024-03-05"},
                       {"heure", "06:30"},
                       {"oxygene", 4.25},
                       {"ammoniac", 0.333}},
                      {{"id", "R3"},
                       {"code", "EAU-0003"},
                       {"bassinId", "B"},
                       {"date", "2024-03-05"},
                       {"heure", "06:30"},
                       {"oxygene", 3}},
                  }));
  const Json historique = reussir("eau.historique", {{"bassinId", "A"}});
  EXPECT_EQ(historique["titre"], "Étang nord");
  // Stops the test if the count is wrong, because the next lines index both rows.
  ASSERT_EQ(historique["lignes"].size(), 2u);
  const Json& recent = historique["lignes"][0];
  EXPECT_EQ(recent["code"], "EAU-0002");
  EXPECT_EQ(recent["date"], "05/03/2024 06:30");
  // Oxygen is shown with one decimal, so 4.25 becomes "4,3", and ammonia with two, so 0.333
  // becomes "0,33".
  EXPECT_EQ(recent["oxygene"], "4,3");
  EXPECT_EQ(recent["ammoniac"], "0,33");
  EXPECT_EQ(recent["temperature"], "—");
  EXPECT_EQ(recent["question"], "Supprimer le relevé EAU-0002 du 05/03/2024 ?");
  EXPECT_EQ(historique["lignes"][1]["oxygene"], "0");
  EXPECT_EQ(historique["lignes"][1]["renouvellement"], "15 %");
  // Oldest first; a value of 0 is a point the chart leaves out, an unmeasured one is no point at all.
  EXPECT_EQ(historique["oxygene"].size(), 2u);
  EXPECT_EQ(historique["oxygene"][0]["date"], "2024-03-01");
  EXPECT_EQ(historique["temperature"], Json::array({{{"id", "R1"}, {"date", "2024-03-01"}, {"valeur", 26}}}));

  EXPECT_EQ(reussir("eau.supprimer", {{"id", "R2"}})["message"], "Relevé supprimé.");
  EXPECT_EQ(liste(kCleEau).size(), 2u);
  // Deleting the same id again finds nothing and says so, instead of answering success a second
  // time.
  EXPECT_EQ(erreur(appeler("eau.supprimer", {{"id", "R2"}})), "Relevé introuvable.");
  EXPECT_EQ(erreur(appeler("eau.historique", {{"bassinId", "Z"}})), "Bassin introuvable.");
}

TEST_F(QualiteEau, EcritureRefuseeOuListeIllisible) {
  refuserEcritures(kCleEau);
  EXPECT_EQ(erreur(enregistrer({{"ph", "7"}})), "Erreur : impossible de sauvegarder.");
  // The refused write leaves the key without any text, not with an empty list.
  EXPECT_FALSE(texte(kCleEau));
}

TEST_F(QualiteEau, ListeIllisibleJamaisEcrasee) {
  // Both forms must be handled alike: a text that cannot be read as a whole, and a list where a
  // single row is bad.
  for (Illisible forme : {Illisible::Texte, Illisible::Ligne}) {
    SCOPED_TRACE(forme == Illisible::Texte ? "texte illisible" : "une ligne illisible");
    ecrireIllisible(kCleEau, forme);
    const auto avant = texte(kCleEau);
    EXPECT_EQ(erreur(enregistrer({{"ph", "7"}})),
              "La liste enregistrée des relevés d’eau est illisible : elle n’est pas modifiée.");
    // Saving into such a list would lose what it still holds, so the text must be unchanged after
    // the refusal.
    EXPECT_EQ(texte(kCleEau), avant);
    // The screen still answers with success and carries a warning, where saving refuses.
    EXPECT_EQ(reussir("eau.lister")["avertissement"],
              "La liste enregistrée des relevés d’eau est illisible.");
  }
}

}  // namespace
}  // namespace nivoka
