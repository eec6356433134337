/*
 * Exercises the weighing commands end to end through their registered names, against a store
 * filled with two ponds and three batches. Each test starts from that same stock and from 10 March
 * 2024, unless it moves the day itself. Records are made through the save command, or written
 * straight to the store when a test needs a particular content, and the effects are then read back
 * in the list, the curve or the raw stored text.
 */
#include "production/echantillonnages/echantillonnages_saisie.h"

#include "production/essai_production.h"

namespace nivoka {
namespace {

using namespace essais;

// The storage key is spelled out rather than derived, so these tests also fail if the key of the
// collection changes and existing data would no longer be found.
constexpr std::string_view kCleEchantillonnages = "nivoka-pisci-echantillonnages-v1";

class Echantillonnages : public EssaiProduction {
 protected:
  // L1 and L2 are running and sit in different ponds, with different species and stocking dates,
  // so a search can tell them apart. L3 is harvested and must stay out of the list and of the
  // form's options.
  void SetUp() override {
    EssaiProduction::SetUp();
    ecrire(kCleBassins, Json::array({bassinEssai("A", "BAS-0001", "Étang nord"),
                                     bassinEssai("B", "BAS-0002", "Étang sud")}));
    ecrire(kCleLots,
           Json::array(
               {lotEssai("L1", "LOT-0001", "A"),
                lotEssai("L2", "LOT-0002", "B",
                         {{"espece", "Clarias"}, {"dateEmpoissonnement", "2024-02-20"}, {"poidsCible", 800}}),
                lotEssai("L3", "LOT-0003", "B", {{"statut", "Récolté"}})}));
  }

  // Starts from a valid weighing of L1 and replaces only the fields given, so each test states
  // just what matters to it. The raw reply is returned, which lets callers examine refusals as
  // well as successes.
  Json enregistrer(Json autres) {
    Json champs = {{"lotId", "L1"},        {"date", "2024-01-30"}, {"nbPeses", "30"},
                   {"poidsTotal", "1250"}, {"tailleMoyenne", "0"}, {"observations", ""}};
    champs.update(autres);
    return appeler("echantillonnages.enregistrer", {{"echantillonnage", champs}});
  }
  Json lister(std::string recherche = "") {
    return reussir("echantillonnages.lister", {{"recherche", recherche}});
  }
  // Finds a row by id because the order of rows changes with the weighing dates. The reference
  // points into the view, so the view must be kept in a variable if the row is used beyond one
  // expression. An unknown id gives a static null value, which stays valid after the return.
  static const Json& ligneDe(const Json& vue, std::string_view id) {
    for (const Json& ligne : vue["lignes"]) {
      if (ligne["id"] == id) return ligne;
    }
    static const Json vide;
    return vide;
  }
};

// Follows one figure through its roundings: 1250 / 30 is stored as 41.67, shown as 41,7 g, and
// (41.67 - 5) / 20 days gives 1,83 g/j. The decimal comma and the blanks around the remarks are
// normalised before storage.
TEST_F(Echantillonnages, PoidsMoyenArrondiEtMessage) {
  const Json reponse = enregistrer({{"observations", "  poissons homogènes "}, {"tailleMoyenne", "8,5"}});
  EXPECT_EQ(reponse["message"],
            "Échantillonnage ECH-0001 enregistré · poids moyen 41,7 g · croissance 1,83 g/j.");
  // The id is generated, so only its length is checked before it is removed; the rest is compared
  // as exact text, which also fixes the order of the fields.
  Json stocke = liste(kCleEchantillonnages)[0];
  EXPECT_EQ(stocke["id"].get<std::string>().size(), 36u);
  stocke.erase("id");
  EXPECT_EQ(versTexteJson(stocke),
            R"({"code":"ECH-0001","lotId":"L1","date":"2024-01-30","nbPeses":30,"poidsTotal":1250,)"
            R"("poidsMoyen":41.67,"tailleMoyenne":8.5,"observations":"poissons homogènes",)"
            R"("createdAt":"2024-03-10T12:00:00.000Z"})");
  // The new record goes first, with the next code.
  EXPECT_EQ(enregistrer({{"date", "2024-02-29"}, {"poidsTotal", "1800"}})["message"],
            "Échantillonnage ECH-0002 enregistré · poids moyen 60 g · croissance 0,61 g/j.");
  // Growth is counted from the previous weighing here, not from the stocking: (60 - 41.67) / 30
  // days gives 0,61 g/j.
  EXPECT_EQ(liste(kCleEchantillonnages)[0]["code"], "ECH-0002");
  // On the stocking day itself there is no gain to report.
  EXPECT_EQ(enregistrer({{"lotId", "L2"}, {"date", "2024-02-20"}, {"poidsTotal", "300"}})["message"],
            "Échantillonnage ECH-0003 enregistré · poids moyen 10 g.");
}

// Several rows break two rules at once and expect the message of the earlier one, which pins the
// order of the checks. The stored text must be identical after each refusal.
TEST_F(Echantillonnages, RefusDansLOrdreSansRienEcrire) {
  // This record gives the list a content to compare with and sets up the duplicate of the last
  // row. The other rows use 30 January by default, so they cannot meet that refusal by accident.
  enregistrer({{"date", "2024-02-01"}});
  const std::string avant = *texte(kCleEchantillonnages);
  constexpr const char* kFutur = "La date ne peut pas être dans le futur.";
  constexpr const char* kNombre = "Nombre de poissons pesés invalide.";
  constexpr const char* kPoids = "Poids total de l’échantillon invalide (en grammes).";
  constexpr const char* kTaille = "Taille moyenne invalide.";
  struct Cas {
    Json champs;
    const char* message;
  };
  // Boundaries lie one step beyond what is allowed: 11 March is the day after the current one, 9
  // January the day before the stocking, 1001 cm one above the limit. A date that does not exist,
  // such as 30 February, gets the same message as a future one.
  const Cas cas[] = {
      {{{"lotId", ""}, {"date", "2030-01-01"}}, "Choisissez un lot."},
      {{{"lotId", "disparu"}}, "Choisissez un lot."},
      {{{"date", "2024-03-11"}, {"nbPeses", "0"}}, kFutur},
      {{{"date", ""}}, kFutur},
      {{{"date", "2024-02-30"}}, kFutur},
      {{{"date", "2024-01-09"}, {"nbPeses", "0"}}, "Échantillonnage antérieur à l’empoissonnement du lot."},
      {{{"nbPeses", "0"}, {"poidsTotal", "0"}}, kNombre},
      {{{"nbPeses", "2.5"}}, kNombre},
      {{{"nbPeses", "30abc"}}, kNombre},
      {{{"nbPeses", ""}}, kNombre},
      {{{"poidsTotal", "0"}, {"tailleMoyenne", "-1"}}, kPoids},
      {{{"poidsTotal", "7abc"}}, kPoids},
      {{{"poidsTotal", "Infinity"}}, kPoids},
      {{{"poidsTotal", ""}}, kPoids},
      {{{"tailleMoyenne", "-0,1"}}, kTaille},
      {{{"tailleMoyenne", "NaN"}}, kTaille},
      {{{"nbPeses", "1e10"}}, "Nombre de poissons pesés : valeur trop élevée (10⁹ poissons au plus)."},
      {{{"poidsTotal", "1e308"}}, "Poids total de l’échantillon : valeur trop élevée (10⁹ g au plus)."},
      {{{"tailleMoyenne", "1001"}}, "Taille moyenne : valeur trop élevée (1\u202F000 cm au plus)."},
      // Each figure within its bound, but a fish of more than 100 kg.
      {{{"nbPeses", "2"}, {"poidsTotal", "200002"}},
       "Poids moyen calculé : valeur trop élevée (100\u202F000 g au plus)."},
      {{{"date", "2024-02-01"}}, "Un échantillonnage existe déjà pour ce lot à cette date."},
  };
  // The form fields are added to a failure's output, since the same message serves several rows.
  for (const Cas& c : cas) {
    EXPECT_EQ(erreur(enregistrer(c.champs)), c.message) << c.champs.dump();
    EXPECT_EQ(*texte(kCleEchantillonnages), avant);
  }
}

// The duplicate rule joins batch and date: the second weighing of L1 on one day is refused even
// with another total, while L2 may be weighed that day. The first call leaves out the length and
// the remarks, which shows that both may be absent.
TEST_F(Echantillonnages, MemeJourRefuseLendemainAccepte) {
  reussir("echantillonnages.enregistrer",
          {{"echantillonnage",
            {{"lotId", "L1"}, {"date", "2024-03-10"}, {"nbPeses", "30"}, {"poidsTotal", "900"}}}});
  EXPECT_EQ(erreur(enregistrer({{"date", "2024-03-10"}})),
            "Un échantillonnage existe déjà pour ce lot à cette date.");
  // The clock has to move first, otherwise 11 March would be refused as a future date.
  aujourdhui("2024-03-11");
  EXPECT_EQ(enregistrer({{"date", "2024-03-11"}})["ok"], true);
  // The same day for another batch is free; an empty length means "not measured".
  EXPECT_EQ(enregistrer({{"lotId", "L2"}, {"date", "2024-03-10"}, {"tailleMoyenne", ""}})["ok"], true);
  EXPECT_EQ(liste(kCleEchantillonnages)[0]["tailleMoyenne"], 0);
}

// A failed save must answer with the error and leave no trace: the key did not exist before, and
// it must not exist afterwards.
TEST_F(Echantillonnages, EcritureRefuseeNeLaisseRien) {
  refuserEcritures(kCleEchantillonnages);
  EXPECT_EQ(erreur(enregistrer(Json::object())), "Erreur : impossible de sauvegarder.");
  EXPECT_FALSE(texte(kCleEchantillonnages));
}

// A content that is not a list is kept character for character, because overwriting it would
// destroy what might still be recovered. The list screen still answers, with the same sentence as
// a warning.
TEST_F(Echantillonnages, ListeIllisibleJamaisEcrasee) {
  ecrireTexte(kCleEchantillonnages, "{pas une liste");
  EXPECT_EQ(erreur(enregistrer(Json::object())),
            "La liste enregistrée des échantillonnages est illisible : elle n’est pas modifiée.");
  EXPECT_EQ(*texte(kCleEchantillonnages), "{pas une liste");
  EXPECT_EQ(lister()["avertissement"],
            "La liste enregistrée des échantillonnages est illisible : elle n’est pas modifiée.");
}

// Checks the 21-day limit on its edge for batches without a weighing, where the stocking date
// counts instead. L1 is 60 days old and already due; L2 joins it at 22 days, not at 21.
TEST_F(Echantillonnages, JamaisMesureEtAEchantillonner) {
  // L2 was stocked on 2024-02-20: 19 days ago, then 22.
  aujourdhui("2024-03-10");
  Json vue = lister();
  EXPECT_EQ(codes(vue["lignes"]).size(), 2u);  // the harvested batch has no row
  const Json& l2 = ligneDe(vue, "L2");
  EXPECT_EQ(l2["dernier"], nullptr);
  EXPECT_EQ(l2["aDesEchantillonnages"], false);
  EXPECT_EQ(l2["nombre"], "0 échantillonnage(s)");
  EXPECT_EQ(l2["age"], "19 jour(s)");
  EXPECT_EQ(l2["croissance"], "—");
  EXPECT_EQ(l2["recolte"], Json({{"pret", false}, {"date", nullptr}, {"dans", nullptr}}));
  // L1, stocked on 2024-01-10, never weighed either.
  EXPECT_EQ(vue["cartes"]["aEchantillonner"],
            Json({{"valeur", "1"}, {"detail", "aucune mesure depuis plus de 21 jours"}}));
  aujourdhui("2024-03-13");
  // 13 March is tested before 12 March, so the second result also shows that the count follows the
  // current day and keeps nothing from the earlier call.
  EXPECT_EQ(lister()["cartes"]["aEchantillonner"]["valeur"], "2");
  aujourdhui("2024-03-12");
  EXPECT_EQ(lister()["cartes"]["aEchantillonner"]["valeur"], "1");
}

// Gives one batch a positive growth and the other a negative one, then checks the rows, the cards,
// the warning, the search and the form against the same four weighings.
TEST_F(Echantillonnages, LignesCartesEtRecolteEstimee) {
  enregistrer({{"date", "2024-01-30"}, {"poidsTotal", "600"}});                           // 20 g
  enregistrer({{"date", "2024-02-29"}, {"poidsTotal", "1500"}, {"tailleMoyenne", "9"}});  // 50 g: 1 g/j
  enregistrer({{"lotId", "L2"}, {"date", "2024-03-01"}, {"poidsTotal", "3000"}});         // 100 g
  enregistrer({{"lotId", "L2"}, {"date", "2024-03-05"}, {"poidsTotal", "2940"}});         // 98 g: -0,5 g/j
  const Json vue = lister();
  // L2 weighed last comes first.
  ASSERT_EQ(vue["lignes"].size(), 2u);
  EXPECT_EQ(vue["lignes"][0]["id"], "L2");
  // Recent growth is (50 - 20) / 30 days, so 1 g/j, while growth since stocking is (50 - 5) / 50
  // days, so 0,9 g/j. The biomass is 1000 fish at 50 g, which makes 50 kg.
  const Json& l1 = vue["lignes"][1];
  EXPECT_EQ(l1["libelle"], "LOT-0001 · Lot LOT-0001");
  EXPECT_EQ(l1["nombre"], "2 échantillonnage(s)");
  EXPECT_EQ(l1["espece"], "Tilapia");
  EXPECT_EQ(l1["age"], "60 jour(s)");
  EXPECT_EQ(l1["bassin"], "Étang nord");
  EXPECT_EQ(l1["dernier"], "29/02/2024");
  EXPECT_EQ(l1["poids"], "50 g");
  EXPECT_EQ(l1["vise"], "visé 350 g");
  EXPECT_EQ(l1["croissance"], "1 g/j");
  EXPECT_EQ(l1["depuis"], "0,9 g/j");
  EXPECT_EQ(l1["biomasse"], "50 kg");
  EXPECT_EQ(l1["effectif"], "1\u202F000 poissons");
  // 300 g left at 1 g/j.
  EXPECT_EQ(l1["recolte"], Json({{"pret", false}, {"date", "04/01/2025"}, {"dans", "dans 300 j"}}));
  EXPECT_EQ(vue["lignes"][0]["croissance"], "-0,5 g/j");
  EXPECT_EQ(vue["lignes"][0]["croissanceNegative"], true);
  EXPECT_EQ(vue["cartes"]["echantillonnages"], Json({{"valeur", "4"}, {"detail", "2 lot(s) suivis"}}));
  // The card averages the batches without weighting them by size: (1 - 0.5) / 2 gives 0,25 g/j.
  EXPECT_EQ(vue["cartes"]["croissance"],
            Json({{"valeur", "0,25 g/j"}, {"detail", "2 lot(s) en cours mesurés"}}));
  EXPECT_EQ(
      vue["alerteCroissance"],
      "⚠️ Croissance nulle ou négative : LOT-0002 · Lot LOT-0002 (-0,5 g/j). Vérifiez la ration, la "
      "qualité "
      "de l’eau et la densité.");
  // Searching a species keeps its rows; the cards follow.
  const Json tilapia = lister("tilapia");
  // With L2 filtered out, the average becomes that of L1 alone and the warning about L2
  // disappears.
  EXPECT_EQ(codes(tilapia["lignes"]).size(), 1u);
  EXPECT_EQ(tilapia["lignes"][0]["id"], "L1");
  EXPECT_EQ(tilapia["cartes"]["croissance"]["valeur"], "1 g/j");
  EXPECT_EQ(tilapia["alerteCroissance"], nullptr);
  EXPECT_EQ(lister("étang SUD")["lignes"][0]["id"], "L2");
  // Form: running batches only, searched as it asks; the first one proposed.
  const Json choix = reussir("echantillonnages.options", Json::object());
  EXPECT_EQ(choix["nombreTotal"], 2);
  EXPECT_EQ(choix["options"][0], Json({{"valeur", "L1"}, {"libelle", "LOT-0001 · Lot LOT-0001 · Tilapia"}}));
  EXPECT_EQ(vue["modele"]["lotId"], "L1");
  EXPECT_EQ(vue["modele"]["nbPeses"], "30");
}

// The target counts as reached when it is equalled: 350 g weighed for 350 g aimed at. The row then
// has no date and no delay. The record is written directly with a bare minimum of fields, so the
// list must cope without the others.
TEST_F(Echantillonnages, PretARecolter) {
  ecrire(kCleEchantillonnages,
         Json::array({{{"id", "E1"}, {"lotId", "L1"}, {"date", "2024-03-01"}, {"poidsMoyen", 350}}}));
  const Json vue = lister();
  EXPECT_EQ(ligneDe(vue, "L1")["recolte"], Json({{"pret", true}, {"date", nullptr}, {"dans", nullptr}}));
  EXPECT_EQ(vue["cartes"]["prets"], Json({{"valeur", "1"}, {"detail", "poids visé atteint"}}));
}

// The stocking is the first point of the curve, so a single weighing is enough to draw a line. The
// points keep the raw value 41.67 and dates in storage form, while the table rows hold text ready
// to show.
TEST_F(Echantillonnages, CourbeDUnSeulEchantillonnageADeuxPoints) {
  enregistrer({{"observations", "appétit"}});
  const Json courbe = reussir("echantillonnages.courbe", {{"lotId", "L1"}});
  EXPECT_EQ(courbe["titre"], "LOT-0001 · Lot LOT-0001");
  ASSERT_EQ(courbe["points"].size(), 2u);
  EXPECT_EQ(courbe["points"][0], Json({{"id", "empoissonnement"}, {"date", "2024-01-10"}, {"valeur", 5}}));
  EXPECT_EQ(courbe["points"][1]["date"], "2024-01-30");
  EXPECT_EQ(courbe["points"][1]["valeur"], 41.67);
  const Json& ligne = courbe["lignes"][0];
  EXPECT_EQ(ligne["code"], "ECH-0001");
  EXPECT_EQ(ligne["date"], "30/01/2024");
  EXPECT_EQ(ligne["peses"], "30");
  EXPECT_EQ(ligne["poids"], "41,7 g");
  // The default length is 0, which means not measured and is shown as a dash.
  EXPECT_EQ(ligne["taille"], "—");
  EXPECT_EQ(ligne["observations"], "appétit");
  EXPECT_EQ(ligne["question"], "Supprimer l’échantillonnage ECH-0001 du 30/01/2024 (41,7 g) ?");
  EXPECT_EQ(erreur(appeler("echantillonnages.courbe", {{"lotId", "X"}})), "Lot introuvable.");
}

// The current weight is not stored on the batch but follows the remaining weighings: 50 g, then 20
// g once the last is gone, then the 5 g of the stocking. Deleting the same id twice answers that
// it is not found.
TEST_F(Echantillonnages, SupprimerLeDernierRendLePoidsPrecedent) {
  enregistrer({{"date", "2024-01-30"}, {"poidsTotal", "600"}});
  enregistrer({{"date", "2024-02-29"}, {"poidsTotal", "1500"}});
  // New records go first, so index 0 is the February weighing and index 1 the January one.
  const std::string dernier = liste(kCleEchantillonnages)[0]["id"];
  const std::string premier = liste(kCleEchantillonnages)[1]["id"];
  EXPECT_EQ(ligneDe(lister(), "L1")["poids"], "50 g");
  EXPECT_EQ(reussir("echantillonnages.supprimer", {{"id", dernier}})["message"], "Échantillonnage supprimé.");
  EXPECT_EQ(ligneDe(lister(), "L1")["poids"], "20 g");
  reussir("echantillonnages.supprimer", {{"id", premier}});
  EXPECT_EQ(ligneDe(lister(), "L1")["poids"], "5 g");
  EXPECT_EQ(erreur(appeler("echantillonnages.supprimer", {{"id", premier}})), "Échantillonnage introuvable.");
}

// The previous weight appears only when the batch is known. A count of zero or an unreadable total
// gives a dash in a successful reply, not an error.
TEST_F(Echantillonnages, ApercuDuPoidsMoyen) {
  enregistrer({{"date", "2024-01-30"}, {"poidsTotal", "600"}});
  auto apercu = [&](Json args) { return reussir("echantillonnages.apercu", args)["texte"]; };
  EXPECT_EQ(apercu({{"lotId", "L1"}, {"nbPeses", "30"}, {"poidsTotal", "1250"}}),
            "41,7 g (précédent : 20 g)");
  EXPECT_EQ(apercu({{"lotId", ""}, {"nbPeses", "30"}, {"poidsTotal", "1250"}}), "41,7 g");
  EXPECT_EQ(apercu({{"lotId", "L1"}, {"nbPeses", "0"}, {"poidsTotal", "1250"}}), "—");
  EXPECT_EQ(apercu({{"lotId", "L1"}, {"nbPeses", "30"}, {"poidsTotal", "abc"}}), "—");
}

}  // namespace
}  // namespace nivoka
