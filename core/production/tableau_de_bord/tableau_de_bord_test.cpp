/*
 * Checks the complete dashboard answer against registers filled in two ways: through the
 * application's commands, or by writing a whole JSON list under a collection's key. The second way
 * brings in records without an id, amounts held as text and missing fields. Each test then calls
 * lire() again after a change, or once at the end, and compares the displayed texts, so rounding,
 * separators and units are checked along with the sums. The expected labels take 2025 as the
 * current year.
 */
#include "production/tableau_de_bord/tableau_de_bord_vue.h"

#include "production/tableau_de_bord/essai_tableau_de_bord.h"

namespace nivoka {
namespace {

using namespace essais;

using TableauDeBord = EssaiTableauDeBord;

// Builds the expected list of cards from {libelle, valeur, detail} triples. Where a single card is
// compared, a list of one is built and its element [0] taken.
Json cartes(std::initializer_list<std::array<const char*, 3>> lignes) {
  Json liste = Json::array();
  for (const auto& [libelle, valeur, detail] : lignes)
    liste.push_back({{"libelle", libelle}, {"valeur", valeur}, {"detail", detail}});
  return liste;
}

TEST_F(TableauDeBord, SansAucuneDonneeToutEstAZeroEtLesPanneauxSontVides) {
  // The full answer is compared, not chosen fields, so a key added to the answer or taken out of
  // it fails here. The cards stay present with zero values when there is no data, while the lists
  // of species, movements and activity are empty arrays.
  const Json attendu = {
      {"ok", true},
      {"indicateurs", cartes({{"Pisciculteurs", "0", "0 femme(s) · 0 jeune(s)"},
                              {"Fermes piscicoles", "0", "0 active(s) · 0 ha"},
                              {"Bassins & cages", "0", "0 en production · 0 m³"},
                              {"Poissons en bassin", "0", "0 lot(s) en cours"},
                              {"Biomasse estimée", "0 kg", "effectif × poids moyen"},
                              {"Récoltes enregistrées", "Aucune récolte", "à saisir dans Récoltes"}})},
      {"especes", Json::array()},
      {"economie", cartes({{"Recettes", "0 FCFA", "opérations enregistrées"},
                           {"Dépenses", "0 FCFA", "charges enregistrées"},
                           {"Solde", "0 FCFA", "recettes − dépenses"},
                           {"Stocks", "0", "0 alerte(s) de seuil"}})},
      {"comparaison", cartes({{"Récoltes 2025", "0 kg", "poisson récolté (hors alevins)"},
                              {"Récoltes 2024", "0 kg", "Ajoutez des données sur deux années"},
                              {"Empoissonnés 2025", "0", "poissons mis en bassin"},
                              {"Mortalités 2025", "0", "aucun empoissonnement cette année"}})},
      {"alertes", {{"titre", "0 à suivre"}, {"alertes", Json::array()}, {"voirToutes", nullptr}}},
      {"mouvements", Json::array()},
      {"activite", Json::array()}};
  EXPECT_EQ(lire(), attendu);
}

// Follows farmers, farms, ponds and batches into the cards, then changes a pond's status and reads
// again.
TEST_F(TableauDeBord, RegistreBassinsEtLotsEnCours) {
  const std::string aicha = creerPisciculteur({{"sexe", "Femme"}, {"categorieAge", "Jeune"}});
  creerPisciculteur({{"prenom", "Ali"}, {"nom", "Issa"}, {"categorieAge", "Adulte"}});
  const std::string say = creerFerme(aicha, {{"superficie", "2,5"}});
  creerFerme(aicha, {{"nom", "Ferme de Gaya"}, {"superficie", "1,25"}, {"statut", "Inactif"}});
  const std::string nord = creerBassin(say, "Étang nord", "100", "1,2");
  const std::string sud = creerBassin(say, "Étang sud", "50", "1");
  // Listed newest first: Tilapia 200 × 25 g, Clarias 500 × 20 g, Tilapia 1000 × 5 g, Carpe 100 × 200 g.
  empoissonner(say, nord, {{"espece", "Carpe"}, {"nombreInitial", "100"}, {"poidsMoyenInitial", "200"}});
  empoissonner(say, nord, {});
  empoissonner(say, nord, {{"espece", "Clarias"}, {"nombreInitial", "500"}, {"poidsMoyenInitial", "20"}});
  empoissonner(say, nord, {{"nombreInitial", "200"}, {"poidsMoyenInitial", "25"}});

  Json vue = lire();
  EXPECT_EQ(vue["indicateurs"],
            cartes({{"Pisciculteurs", "2", "1 femme(s) · 1 jeune(s)"},
                    {"Fermes piscicoles", "2", "1 active(s) · 3,75 ha"},
                    {"Bassins & cages", "2", "1 en production · 170 m³"},
                    {"Poissons en bassin", "1\u202F800", "4 lot(s) en cours"},
                    {"Biomasse estimée", "40 kg", "effectif × poids moyen"},
                    {"Récoltes enregistrées", "Aucune récolte", "à saisir dans Récoltes"}}));
  // By biomass, largest first; Tilapia and Clarias weigh the same and keep the order of the batch list.
  EXPECT_EQ(vue["especes"], cartes({{"Carpe", "100", "1 lot(s) · 20 kg"},
                                    {"Tilapia", "1\u202F200", "2 lot(s) · 10 kg"},
                                    {"Clarias", "500", "1 lot(s) · 10 kg"}}));
  // All four batches count as stocked this year: 100 + 1000 + 500 + 200 = 1 800 fish.
  EXPECT_EQ(vue["comparaison"][2],
            cartes({{"Empoissonnés 2025", "1\u202F800", "poissons mis en bassin"}})[0]);

  // The empty pond set out of service leaves the count and the volume.
  Json champs = modeleBassin();
  // The pond is saved again under its own id with a full set of fields, starting from the model.
  // Its 50 m³ go, so 170 becomes 120.
  champs.update({{"nom", "Étang sud"}, {"fermeId", say}, {"surface", "50"}, {"statut", "Inactif"}});
  reussir("bassins.enregistrer", {{"id", sud}, {"bassin", champs}});
  vue = lire();
  EXPECT_EQ(carte(vue["indicateurs"], "Bassins & cages"),
            cartes({{"Bassins & cages", "1", "1 en production · 120 m³"}})[0]);
}

TEST_F(TableauDeBord, RecoltesDeTousLesTempsEtNouvelleRecolteVueAuProchainAppel) {
  // The last record has no id and is in none of the figures: the card says 5 harvests, and its 999
  // kg are not in the weight. The value multiplies each quantity in its own unit, so R2 is worth
  // 0.5 × 2 000 = 1 000 FCFA although it weighs 500 kg.
  ecrire(kCleRecoltes, Json::parse(R"j([
    {"id":"R1","produit":"Poisson frais","quantite":120,"unite":"kg","prixUnitaire":1500,"dateProduction":"2024-05-02"},
    {"id":"R2","produit":"Poisson fumé","quantite":0.5,"unite":"tonnes","prixUnitaire":2000,"dateProduction":"2025-01-10"},
    {"id":"R3","produit":"Alevins","quantite":30,"unite":"kg","prixUnitaire":100,"dateProduction":"2025-02-01"},
    {"id":"R4","produit":"Alevins","quantite":5000,"unite":"unités","prixUnitaire":25,"dateProduction":"2025-02-01"},
    {"id":"R5","produit":"Poisson séché","quantite":4,"unite":"sacs","prixUnitaire":9000,"dateProduction":"2025-03-01"},
    {"sansId":true,"quantite":999,"unite":"kg"}])j"));
  // 120 + 500 + 30 kg; the sacks weigh nothing; fry counted in kg. Value: 180 000 + 1 000 + 3 000 + 125 000 +
  // 36 000.
  EXPECT_EQ(carte(lire()["indicateurs"], "Récoltes enregistrées"),
            cartes({{"Récoltes enregistrées", "650 kg", "5 récolte(s) · 345\u202F000 FCFA"}})[0]);

  const std::string pisciculteur = creerPisciculteur({});
  const std::string ferme = creerFerme(pisciculteur);
  const std::string lot = empoissonner(ferme, creerBassin(ferme, "Étang nord", "100", "1"), {});
  // This harvest goes through the application, unlike the list above. It adds 25 kg and 25 000
  // FCFA: 650 becomes 675 and 345 000 becomes 370 000.
  recolter(pisciculteur, ferme, lot, "2025-06-14");
  const Json vue = lire();
  EXPECT_EQ(carte(vue["indicateurs"], "Récoltes enregistrées"),
            cartes({{"Récoltes enregistrées", "675 kg", "6 récolte(s) · 370\u202F000 FCFA"}})[0]);
  // The yearly card has narrower rules than the total: R1 belongs to 2024, and the fry of R3 and
  // R4 are left out. What remains is 500 kg of R2 and the 25 kg just harvested; the sacks of R5
  // again weigh nothing.
  EXPECT_EQ(vue["comparaison"][0],
            cartes({{"Récoltes 2025", "525 kg", "poisson récolté (hors alevins)"}})[0]);

  // A harvest deleted leaves the totals.
  reussir("production.supprimer", {{"id", "R1"}});
  // R1 takes away its 120 kg and its 120 × 1 500 = 180 000 FCFA.
  EXPECT_EQ(carte(lire()["indicateurs"], "Récoltes enregistrées"),
            cartes({{"Récoltes enregistrées", "555 kg", "5 récolte(s) · 190\u202F000 FCFA"}})[0]);
}

TEST_F(TableauDeBord, TresorerieEtStocks) {
  // F2 holds its amount as text and still counts. F4 is neither a receipt nor an expense, and the
  // last record has no id, so neither of them enters the sums.
  ecrire(kCleFinances, Json::parse(R"j([
    {"id":"F1","type":"Recette","montant":150000},
    {"id":"F2","type":"Dépense","montant":"20000"},
    {"id":"F3","type":"Dépense","montant":12500.4},
    {"id":"F4","type":"Autre","montant":999},
    {"type":"Recette","montant":1000000}])j"));
  // Three distinct names are expected: "Granulé 3 mm" once for A1 and A2, "Sel", and "granulé 3
  // mm", since case matters. The empty name of A4 is not a product, yet its line still raises an
  // alert. A1 (40 for 50), A2 (50 for 50, equality counts) and A4 (1 for 2) make the three alerts;
  // A3 and A5 are above their thresholds.
  ecrire(kCleStocks, Json::parse(R"j([
    {"id":"A1","produit":"Granulé 3 mm","quantite":40,"seuilAlerte":50},
    {"id":"A2","produit":"Granulé 3 mm","quantite":50,"seuilAlerte":50},
    {"id":"A3","produit":"Sel","quantite":5,"seuilAlerte":0},
    {"id":"A4","produit":"","quantite":1,"seuilAlerte":2},
    {"id":"A5","produit":"granulé 3 mm","quantite":80,"seuilAlerte":50},
    {"produit":"Chaux","quantite":0,"seuilAlerte":5}])j"));
  // Rounding comes after the sums: expenses are 20 000 + 12 500,4 = 32 500,4, and the balance of
  // 117 499,6 is shown as 117 500.
  EXPECT_EQ(lire()["economie"], cartes({{"Recettes", "150\u202F000 FCFA", "opérations enregistrées"},
                                        {"Dépenses", "32\u202F500 FCFA", "charges enregistrées"},
                                        {"Solde", "117\u202F500 FCFA", "recettes − dépenses"},
                                        {"Stocks", "3", "3 alerte(s) de seuil"}}));

  // An expense saved in the cash book is in the next answer.
  reussir("finances.enregistrer", {{"operation",
                                    {{"type", "Dépense"},
                                     {"dateOperation", "2025-06-15"},
                                     {"libelle", "Carburant"},
                                     {"categorie", "Aliment"},
                                     {"montant", "17500"},
                                     {"modePaiement", "Espèces"},
                                     {"observations", ""}}}});
  // Expenses rise to 32 500,4 + 17 500 = 50 000,4 and the balance falls to 99 999,6, shown as 100
  // 000.
  Json economie = lire()["economie"];
  EXPECT_EQ(economie[1]["valeur"], "50\u202F000 FCFA");
  EXPECT_EQ(economie[2]["valeur"], "100\u202F000 FCFA");
  // And a receipt deleted is no longer counted.
  reussir("finances.supprimer", {{"id", "F1"}});
  economie = lire()["economie"];
  // F1 was the one receipt that counted, so the balance is now the expenses with a minus sign.
  EXPECT_EQ(economie[0]["valeur"], "0 FCFA");
  EXPECT_EQ(economie[2]["valeur"], "-50\u202F000 FCFA");
}

TEST_F(TableauDeBord, ActiviteRecenteLesQuatrePremiersPisciculteurs) {
  // Each farmer covers one case of the location: p5 has a commune and a region and shows the
  // commune, p4 falls back on the region, p3 has both empty, p2 has neither field. The record
  // without an id takes none of the four places, so p2 is still listed and p1, the fifth, is not.
  ecrire("nivoka-pisci-pisciculteurs-v1", Json::parse(R"j([
    {"id":"p5","code":"PIS-0005","prenom":"Éric","nom":"Kaboré","commune":"Say","region":"Tillabéri","statut":"Actif"},
    {"id":"p4","code":"PIS-0004","prenom":"Zara","nom":"Ali","commune":"","region":"Dosso","statut":"Inactif"},
    {"id":"p3","code":"PIS-0003","prenom":"Ali","nom":"Issa","commune":"","region":""},
    {"prenom":"Sans","nom":"Identifiant"},
    {"id":"p2","code":"PIS-0002","prenom":"Awa","nom":"Sow","statut":"Actif"},
    {"id":"p1","code":"PIS-0001","prenom":"Moussa","nom":"Diallo","statut":"Actif"}])j"));
  // The initials keep the accent of "Éric", a letter of two bytes in UTF-8. The missing status of
  // p3 comes out as an empty text, not as null.
  const Json attendu = Json::parse(R"j([
    {"id":"p5","initiales":"ÉK","nom":"Éric Kaboré","ligne":"PIS-0005 · Say","statut":"Actif"},
    {"id":"p4","initiales":"ZA","nom":"Zara Ali","ligne":"PIS-0004 · Dosso","statut":"Inactif"},
    {"id":"p3","initiales":"AI","nom":"Ali Issa","ligne":"PIS-0003 · Localisation non renseignée","statut":""},
    {"id":"p2","initiales":"AS","nom":"Awa Sow","ligne":"PIS-0002 · Localisation non renseignée","statut":"Actif"}])j");
  EXPECT_EQ(lire()["activite"], attendu);
}

}  // namespace
}  // namespace nivoka
