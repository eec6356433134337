/*
 * Checks the list of batch movements through the dashboard command, from two kinds of data. The
 * first test enters records through the real forms and looks at the order, the limit of five and
 * the events left out. The second seeds the registers directly, to obtain references to batches
 * and ponds that do not exist and fields left blank. Both compare the whole list, so an extra or
 * misplaced event fails the test.
 */
#include "production/tableau_de_bord/mouvements_lots.h"

#include "production/tableau_de_bord/essai_tableau_de_bord.h"
#include "sante/interventions/essai_sante.h"

namespace nivoka {
namespace {

using namespace essais;

// Shortens the entry of harvests and health records to what varies here: the batch, the date and a
// few fields.
class MouvementsDesLots : public EssaiTableauDeBord {
 protected:
  // This name hides the base class's longer version, so the call has to be qualified to reach it.
  void recolter(const std::string& lotId, const char* date, Json champs = Json::object()) {
    EssaiTableauDeBord::recolter(pisciculteur_, ferme_, lotId, date, std::move(champs));
  }
  // The batch and date given as arguments replace any that `autres` already holds.
  void constater(const std::string& lotId, const char* date, Json autres) {
    autres.update({{"lotId", lotId}, {"date", date}});
    reussir("sante.enregistrer", {{"id", ""}, {"intervention", formulaireIntervention(autres)}});
  }

  // To be filled by the test before it calls recolter, which passes both ids on.
  std::string pisciculteur_, ferme_;
};

// Six events qualify for five places, so the stocking of 1 May drops out. On 10 June a stocking, a
// harvest and a death meet, which exercises the order within a day.
TEST_F(MouvementsDesLots, LesCinqDerniersDansLOrdreDuJour) {
  pisciculteur_ = creerPisciculteur({});
  ferme_ = creerFerme(pisciculteur_);
  const std::string nord = creerBassin(ferme_, "Étang nord", "100", "1");
  const std::string bac = creerBassin(ferme_, "Bac 2", "20", "1");
  empoissonner(ferme_, nord, {{"dateEmpoissonnement", "2025-05-01"}});  // LOT-0001, the oldest event
  const std::string a = empoissonner(ferme_, nord, {{"dateEmpoissonnement", "2025-06-01"}});
  const std::string b = empoissonner(ferme_, bac,
                                     {{"espece", "Clarias"},
                                      {"origine", "Écloserie interne"},
                                      {"nombreInitial", "2500"},
                                      {"dateEmpoissonnement", "2025-06-10"}});
  // Recorded in the reverse of the order listed on that day.
  constater(a, "2025-06-10", {{"type", "Mortalité"}, {"nbMorts", "12"}, {"motif", "Manque d’oxygène"}});
  recolter(a, "2025-06-10");
  constater(b, "2025-06-12", {{"type", "Mortalité"}, {"nbMorts", "3"}});
  // Neither a treatment without deaths nor a harvest outside any batch is a batch movement.
  constater(b, "2025-06-14", {{"type", "Traitement"}, {"produit", "Sel"}});
  // The latest date of all, so this harvest would head the list if its empty batch id did not
  // exclude it.
  recolter("", "2025-06-15", {{"typePeche", "Hors lot"}, {"nombrePoissons", "0"}});

  const Json attendu = Json::parse(R"j([
    {"icone":"✝","texte":"Mortalité · LOT-0003","ligne":"12/06/2025 · 3 poisson(s)"
},
    {"icone":"🥚","texte":"Empoissonnement · LOT-0003","ligne":"10/06/2025 · 2\u202F500 clarias · Bac 2"},
    {"icone":"🎣","texte":"Pêche partielle · LOT-0002","ligne":"10/06/2025 · 25 kg de poisson frais"},
    {"icone":"✝","texte":"Mortalité · LOT-0002","ligne":"10/06/2025 · 12 poisson(s) · Manque d’oxygène"},
    {"icone":"🐟","texte":"Empoissonnement · LOT-0002","ligne":"01/06/2025 · 1\u202F000 tilapia · Étang nord"}])j");
  EXPECT_EQ(lire()["mouvements"], attendu);
}

// Events whose batch or pond cannot be found stay in the list, with a blank code or the generic
// word "bassin".
TEST_F(MouvementsDesLots, EnregistrementsIncompletsEtLotOuBassinDisparus) {
  ecrire(kCleLots, Json::parse(R"j([
    {"id":"L1","code":"LOT-0001","nom":"Étang","espece":"Hétérotis","bassinId":"disparu","dateEmpoissonnement":"2025-01-10","nombreInitial":300}])j"));
  // R1 has no fishing type and falls back to "Récolte". R2 keeps its own type but names a batch
  // that is not in the list, so its code is blank.
  ecrire(kCleRecoltes, Json::parse(R"j([
    {"id":"R1","lotId":"L1","produit":"Poisson fumé","quantite":12.5,"unite":"kg","dateProduction":"2025-02-01"},
    {"id":"R2","lotId":"parti","typePeche":"Pêche totale","produit":"Filets","quantite":3,"unite":"kg","dateProduction":"2025-03-01"}])j"));
  // S1 concerns a breeder and has no batch id at all, yet it is listed. S2 has the latest date and
  // nine deaths, but is only planned and must not appear.
  ecrire(kCleSante, Json::parse(R"j([
    {"id":"S1","statut":"Réalisé","cible":"Géniteur","geniteurId":"G1","type":"Mortalité","date":"2025-04-01","nbMorts":1,"motif":"Âge"},
    {"id":"S2","statut":"Planifié","cible":"Lot","lotId":"L1","type":"Mortalité","date":"2025-05-01","nbMorts":9}])j"));
  const Json attendu = Json::parse(R"j([
    {"icone":"✝","texte":"Mortalité · ","ligne":"01/04/2025 · 1 poisson(s) · Âge"},
    {"icone":"🎣","texte":"Pêche totale · ","ligne":"01/03/2025 · 3 kg de filets"},
    {"icone":"🎣","texte":"Récolte · LOT-0001","ligne":"01/02/2025 · 12,5 kg de poisson fumé"},
    {"icone":"🐟","texte":"Empoissonnement · LOT-0001","ligne":"10/01/2025 · 300 hétérotis · bassin"}])j");
  EXPECT_EQ(lire()["mouvements"], attendu);
}

}  // namespace
}  // namespace nivoka
