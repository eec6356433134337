/*
 * Runs the batch form's commands from a complete, valid form in which each test changes a few
 * fields. The tests look at the reply and at the stored register, covering new batches, edits,
 * refusals and a failed write. The clock stands at 2024-03-10, which is also the form's stocking
 * date, so the unchanged form sits on the latest day allowed. No batch is stored by SetUp; tests
 * that need one write it themselves.
 */
#include "production/lots/lots_saisie.h"

#include "production/essai_production.h"

namespace nivoka {
namespace {

using namespace essais;

class SaisieLots : public EssaiProduction {
 protected:
  // A and B are active and H is not. The batch register stays absent from the store, which the
  // failed-write test relies on.
  void SetUp() override {
    EssaiProduction::SetUp();
    ecrire(kCleBassins,
           Json::array({bassinEssai("A", "BAS-0001", "Étang nord"), bassinEssai("B", "BAS-0002", "Étang sud"),
                        bassinEssai("H", "BAS-0003", "Vieux bac", {{"statut", "Inactif"}})}));
  }

  // Gives the numbers as text, the way a form sends them, so parsing is tested too. Entries in
  // `autres` replace the valid ones or add fields the form does not have.
  static Json formulaire(Json autres = Json::object()) {
    Json champs = {{"nom", "Tilapia saison sèche"},
                   {"espece", "Tilapia"},
                   {"souche", ""},
                   {"stade", "Grossissement"},
                   {"fermeId", "f1"},
                   {"bassinId", "A"},
                   {"origine", "Achat"},
                   {"fournisseur", ""},
                   {"dateEmpoissonnement", "2024-03-10"},
                   {"nombreInitial", "1000"},
                   {"poidsMoyenInitial", "5"},
                   {"poidsCible", "350"},
                   {"responsable", ""},
                   {"observations", ""}};
    champs.update(autres);
    return champs;
  }
  // An empty id stocks a new batch; any other id asks for an edit.
  Json enregistrer(Json autres, std::string id = "") {
    return appeler("lots.enregistrer", {{"id", id}, {"lot", formulaire(std::move(autres))}});
  }
};

// The next code follows the one in store: LOT-0007 gives LOT-0008. The weight is typed with a
// decimal comma and must be stored as the number 2.5.
TEST_F(SaisieLots, EmpoissonnementAvecCodeEtChampsDansLOrdre) {
  ecrire(kCleLots, Json::array({lotEssai("L7", "LOT-0007", "B")}));
  const Json reponse = enregistrer(
      {{"nom", " Tilapia saison sèche "}, {"nombreInitial", "12500"}, {"poidsMoyenInitial", "2,5"}});
  EXPECT_EQ(reponse["message"], "Lot LOT-0008 empoissonné : 12\u202F500 poissons dans Étang nord.");
  // The new batch is first in the register, which the last check confirms by finding LOT-0007
  // second.
  Json stocke = liste(kCleLots)[0];
  stocke.erase("id");
  // Exact text pins the order of the fields, the trimmed name and the quantities stored as numbers
  // rather than strings.
  EXPECT_EQ(
      versTexteJson(stocke),
      R"({"code":"LOT-0008","nom":"Tilapia saison sèche","espece":"Tilapia","souche":"","stade":"Grossissement",)"
      R"("fermeId":"f1","bassinId":"A","origine":"Achat","fournisseur":"","dateEmpoissonnement":"2024-03-10",)"
      R"("nombreInitial":12500,"poidsMoyenInitial":2.5,"poidsCible":350,"statut":"En cours","dateFin":"",)"
      R"("transferts":[],"responsable":"","observations":"","createdAt":"2024-03-10T12:00:00.000Z",)"
      R"("updatedAt":"2024-03-10T12:00:00.000Z"})");
  EXPECT_EQ(liste(kCleLots)[1]["code"], "LOT-0007");
}

TEST_F(SaisieLots, RefusDansLOrdreSansRienEcrire) {
  // L1 ended in B on 2024-03-01, so B is drying until 16/03/2024 and cannot take a new batch on
  // 2024-03-10.
  ecrire(kCleLots,
         Json::array({lotEssai("L1", "LOT-0001", "B", {{"statut", "Perdu"}, {"dateFin", "2024-03-01"}})}));
  const std::string avant = *texte(kCleLots);
  constexpr const char* kNombres = "Nombre de poissons (entier) et poids moyen (g) positifs obligatoires.";
  struct Cas {
    Json champs;
    std::string id;
    const char* message;
  };
  // Cases with two faults fix the order of the checks. A blank name wins over a zero count, a
  // count of 1e308 over an empty date, and an empty date over an unknown pond. With the unknown
  // batch L9, the missing pond is reported first; with B, which is drying, the batch is, because
  // an edit skips the drying check.
  const Cas cas[] = {
      {{{"nom", " "}, {"nombreInitial", "0"}}, "", "Nom, ferme et bassin sont obligatoires."},
      {{{"fermeId", ""}}, "", "Nom, ferme et bassin sont obligatoires."},
      {{{"bassinId", ""}}, "", "Nom, ferme et bassin sont obligatoires."},
      {{{"nombreInitial", "0"}, {"dateEmpoissonnement", ""}}, "", kNombres},
      {{{"nombreInitial", "10.5"}}, "", kNombres},
      {{{"nombreInitial", ""}}, "", kNombres},
      {{{"poidsMoyenInitial", "0"}}, "", kNombres},
      {{{"poidsMoyenInitial", "5g"}}, "", kNombres},
      {{{"poidsCible", "-1"}}, "", kNombres},
      {{{"poidsCible", ""}}, "", kNombres},
      {{{"nombreInitial", "1,5"}}, "", kNombres},
      {{{"nombreInitial", "1e308"}, {"dateEmpoissonnement", ""}},
       "",
       "Nombre de poissons : valeur trop élevée (10⁹ poissons au plus)."},
      {{{"poidsMoyenInitial", "100000,5"}},
       "",
       "Poids moyen à l’empoissonnement : valeur trop élevée (100\u202F000 g au plus)."},
      {{{"poidsCible", "1e308"}},
       "",
       "Poids moyen visé à la récolte : valeur trop élevée (100\u202F000 g au plus)."},
      {{{"dateEmpoissonnement", "1899-12-31"}}, "", "Date d’empoissonnement invalide."},
      {{{"dateEmpoissonnement", ""}, {"bassinId", "disparu"}}, "", "Date d’empoissonnement invalide."},
      {{{"dateEmpoissonnement", "2024-03-11"}}, "", "Date d’empoissonnement invalide."},
      {{{"dateEmpoissonnement", "2024-02-30"}}, "", "Date d’empoissonnement invalide."},
      {{{"bassinId", "disparu"}}, "L9", "Bassin introuvable."},
      {{{"bassinId", "B"}}, "L9", "Lot introuvable : modification refusée."},
      {{{"bassinId", "B"}}, "", "Bassin en assec : prêt le 16/03/2024. Choisissez un autre bassin."},
      {{{"bassinId", "H"}}, "", "Bassin hors service."},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(erreur(enregistrer(c.champs, c.id)), c.message) << c.champs.dump();
  }
  // One comparison at the end is enough: a write by any of the cases above would show here.
  EXPECT_EQ(*texte(kCleLots), avant);
}

// The call leaves out `id` altogether, which must work like an empty one.
TEST_F(SaisieLots, UnBassinEnProductionRecoitUnAutreLot) {
  ecrire(kCleLots, Json::array({lotEssai("L1", "LOT-0001", "A")}));
  reussir("lots.enregistrer", {{"lot", formulaire()}});
  EXPECT_EQ(liste(kCleLots).size(), 2u);
}

// Sends a pond and a status along with fields that may change, to show that the first two are
// ignored without an error.
TEST_F(SaisieLots, ModificationGardeBassinEtStatut) {
  ecrire(kCleLots, Json::array({lotEssai("L1", "LOT-0001", "A",
                                         {{"nombreInitial", 1000},
                                          {"createdAt", "2024-01-10T08:00:00.000Z"},
                                          {"reproductionId", "R1"},
                                          {"transferts", Json::array()}})}));
  // 120 dead, 300 harvested: the stocked number may not go below 420.
  ecrire("nivoka-pisci-sante-v1", Json::array({{{"id", "S1"},
                                                {"statut", "Réalisé"},
                                                {"cible", "Lot"},
                                                {"lotId", "L1"},
                                                {"date", "2024-02-01"},
                                                {"nbMorts", 120}}}));
  ecrire("nivoka-pisci-production-v1",
         Json::array(
             {{{"id", "P1"}, {"lotId", "L1"}, {"nombrePoissons", 300}, {"quantite", 60}, {"unite", "kg"}}}));
  // 400 is below the 420 fish already gone, so the edit is refused before anything is stored.
  EXPECT_EQ(erreur(enregistrer({{"nombreInitial", "400"}}, "L1")),
            "Nombre initial inférieur aux poissons déjà morts, récoltés ou vendus.");

  // 420 is exactly the number gone, the lowest value accepted.
  const Json reponse = enregistrer({{"nombreInitial", "420"},
                                    {"bassinId", "B"},
                                    {"statut", "Perdu"},
                                    {"nom", "Renommé"},
                                    {"fermeId", "f2"}},
                                   "L1");
  EXPECT_EQ(reponse["message"], "Lot modifié.");
  const Json lot = liste(kCleLots)[0];
  // The form named B and "Perdu"; the batch keeps its stored pond and status.
  EXPECT_EQ(lot["bassinId"], "A");
  EXPECT_EQ(lot["statut"], "En cours");
  EXPECT_EQ(lot["nombreInitial"], 420);
  EXPECT_EQ(lot["nom"], "Renommé");
  // An edit takes the farm from the form, unlike a new batch, which takes its pond's.
  EXPECT_EQ(lot["fermeId"], "f2");
  EXPECT_EQ(lot["code"], "LOT-0001");
  // The form has no such field, so the edit must carry it over untouched.
  EXPECT_EQ(lot["reproductionId"], "R1");
  EXPECT_EQ(lot["createdAt"], "2024-01-10T08:00:00.000Z");
  // The update time moves to the clock's now, while the creation time above stays as stored.
  EXPECT_EQ(lot["updatedAt"], "2024-03-10T12:00:00.000Z");
}

// The batch moved on 2024-02-01. Stocking it one day later is refused, but the same day is
// allowed.
TEST_F(SaisieLots, DateDEmpoissonnementApresUnTransfertRefusee) {
  ecrire(kCleLots, Json::array({lotEssai("L1", "LOT-0001", "B",
                                         {{"transferts",
                                           {{{"id", "T1"},
                                             {"date", "2024-02-01"},
                                             {"deBassinId", "A"},
                                             {"versBassinId", "B"},
                                             {"motif", ""}}}}})}));
  EXPECT_EQ(erreur(enregistrer({{"dateEmpoissonnement", "2024-02-02"}, {"bassinId", "B"}}, "L1")),
            "Date d’empoissonnement invalide.");
  reussir("lots.enregistrer",
          {{"id", "L1"}, {"lot", formulaire({{"dateEmpoissonnement", "2024-02-01"}, {"bassinId", "B"}})}});
}

// The form is valid, so the refused write alone causes the error.
TEST_F(SaisieLots, EchecDEcritureSansRienChanger) {
  refuserEcritures(kCleLots);
  EXPECT_EQ(enregistrer(Json::object()),
            Json::parse(R"({"ok":false,"erreur":"Erreur : impossible de sauvegarder."})"));
  // The register did not exist before the call, and the failure must not leave an empty one
  // behind.
  EXPECT_FALSE(texte(kCleLots).has_value());
}

TEST_F(SaisieLots, BiomasseDeDepart) {
  EXPECT_EQ(
      reussir("lots.biomasseDepart", {{"nombreInitial", "1000"}, {"poidsMoyenInitial", "5"}})["biomasse"],
      "5 kg");
  // 1234 × 2.5 g is 3.085 kg, shown rounded to two decimals with a comma. Whole results, as above,
  // show no decimals.
  EXPECT_EQ(
      reussir("lots.biomasseDepart", {{"nombreInitial", "1234"}, {"poidsMoyenInitial", "2.5"}})["biomasse"],
      "3,09 kg");
  // An empty count is taken as 0, so the preview gives "0 kg" while the form is being filled in.
  EXPECT_EQ(reussir("lots.biomasseDepart", {{"nombreInitial", ""}, {"poidsMoyenInitial", "5"}})["biomasse"],
            "0 kg");
}

// The pond brings its farm: a new batch takes the farm of its pond whatever the form names, and a farm the
// form names must be stored.
TEST_F(SaisieLots, LaFermeVientDuBassinEtDoitExister) {
  // The form names f2, but pond A belongs to f1, and that is what must be stored.
  reussir("lots.enregistrer", {{"lot", formulaire({{"fermeId", "f2"}})}});
  EXPECT_EQ(liste(kCleLots)[0]["fermeId"], "f1");
  const std::string avant = *texte(kCleLots);
  // S has no farm of its own, so a batch stocked there depends on the farm named by the form.
  ecrire(kCleBassins, Json::array({bassinEssai("A", "BAS-0001", "Étang nord"),
                                   bassinEssai("S", "BAS-0004", "Sans ferme", {{"fermeId", ""}})}));
  EXPECT_EQ(erreur(enregistrer({{"bassinId", "S"}, {"fermeId", "disparue"}})), "Ferme inconnue.");
  const std::string id = liste(kCleLots)[0]["id"];
  // For an edit the pond's farm is no fallback: A still belongs to f1, yet the unknown farm is
  // refused.
  EXPECT_EQ(erreur(enregistrer({{"fermeId", "disparue"}}, id)), "Ferme inconnue.");
  EXPECT_EQ(*texte(kCleLots), avant);
  // The farm id is trimmed before it is looked up and stored, so " f2 " becomes "f2".
  reussir("lots.enregistrer", {{"lot", formulaire({{"bassinId", "S"}, {"fermeId", " f2 "}})}});
  EXPECT_EQ(liste(kCleLots)[0]["fermeId"], "f2");
}

}  // namespace
}  // namespace nivoka
