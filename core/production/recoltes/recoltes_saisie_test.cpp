/*
 * Runs the save and delete commands against stored lists, then reads back both the answers and
 * what was written. A test starts from a valid form, changes the fields it is about, and checks
 * the harvest, its batch and sometimes the pond as other commands show it. Unless a test seeds
 * more, batch L1 holds 1000 fish, the form takes 100 of them on 2024-03-08, and the clock stands
 * at noon on 2024-03-10. The messages are spelled out in full, so a change of wording fails here.
 */
#include "production/recoltes/recoltes_saisie.h"

#include "production/recoltes/essai_recoltes.h"

namespace nivoka {
namespace {

using namespace essais;

class SaisieRecoltes : public EssaiRecoltes {};

TEST_F(SaisieRecoltes, RefusDansLOrdreSansRienEcrire) {
  // L1 runs on the form's farm, L2 belongs to another farm and L3 is already closed, one batch for
  // each refusal about batches.
  ecrire(kCleLots,
         Json::array({lotEssai("L1", "LOT-0001", "A"), lotEssai("L2", "LOT-0002", "A", {{"fermeId", "f2"}}),
                      lotEssai("L3", "LOT-0003", "A", {{"statut", "Récolté"}, {"dateFin", "2024-03-01"}})}));
  const std::string invalide =
      "Récolte invalide : contrôlez les quantités et le rattachement pisciculteur/ferme";
  // The thousands separator is a narrow no-break space; an ordinary space would not match.
  const std::string nombre = "Nombre de poissons invalide : 1\u202F000 poisson(s) dans le lot";
  // Each case spoils a valid form in one field or two. Those with two faults fix the order of the
  // checks: a future date with a quantity of 0 must be answered as invalid. A date in 2101 is
  // likewise refused as invalid, before it is compared with today.
  const struct {
    Json champs;
    std::string message;
  } cas[] = {
      {{{"quantite", "0"}}, invalide},
      {{{"quantite", "7abc"}}, invalide},
      {{{"quantite", ""}}, invalide},
      {{{"prixUnitaire", "-1"}}, invalide},
      {{{"prixUnitaire", "Infinity"}}, invalide},
      {{{"prixUnitaire", "7abc"}}, invalide},
      {{{"dateProduction", ""}}, invalide},
      {{{"dateProduction", "2024-02-30"}}, invalide},
      {{{"fermeId", ""}}, invalide},
      {{{"pisciculteurId", "p2"}}, invalide},  // f1 is not Ali Issa's farm
      {{{"produit", "  "}}, invalide},
      {{{"unite", "sacs"}}, invalide},
      {{{"typePeche", "Pêche miraculeuse"}}, invalide},
      {{{"dateProduction", "2024-03-11"}, {"quantite", "0"}}, invalide},
      {{{"dateProduction", "2024-03-11"}}, "La date de récolte ne peut pas être dans le futur"},
      {{{"lotId", ""}}, "Choisissez le lot pêché"},
      {{{"lotId", "inconnu"}}, "Choisissez le lot pêché"},
      {{{"lotId", "L2"}}, "Lot rattaché à une autre ferme"},
      {{{"lotId", "L3"}}, "Ce lot est déjà clôturé"},
      {{{"typePeche", "Pêche totale"}, {"lotId", "L3"}}, "Ce lot est déjà clôturé"},
      {{{"dateProduction", "2024-01-09"}}, "Récolte antérieure à l’empoissonnement du lot"},
      {{{"nombrePoissons", "1001"}}, nombre},
      {{{"nombrePoissons", "2,5"}}, nombre},
      {{{"nombrePoissons", "-1"}}, nombre},
      {{{"nombrePoissons", "7abc"}}, nombre},
      {{{"nombrePoissons", "1e308"}}, nombre},
      {{{"nombrePoissons", "0"}}, "Indiquez le nombre de poissons pêchés"},
      // An empty count is no count, as 0 is.
      {{{"nombrePoissons", ""}}, "Indiquez le nombre de poissons pêchés"},
      {{{"quantite", "1e308"}}, "Quantité récoltée : valeur trop élevée (10⁹ au plus)."},
      {{{"prixUnitaire", "1000000000000,5"}}, "Prix unitaire : valeur trop élevée (10¹² FCFA au plus)."},
      {{{"dateProduction", "2101-01-01"}}, invalide},
  };
  // The cases share one store, which works because a refusal leaves nothing behind for the next.
  // The changed fields are printed to tell which case failed.
  for (const auto& [champs, message] : cas) {
    EXPECT_EQ(erreur(enregistrer(formulaire(champs))), message) << champs.dump();
  }
  // No list at all, not even an empty one: none of the refusals reached a write.
  EXPECT_FALSE(texte(kCleRecoltes));
}

TEST_F(SaisieRecoltes, PechePartielleEnregistreeLeLotContinue) {
  // An earlier harvest of another batch: it sets the next code, REC-0042, and takes no fish from
  // L1.
  ecrire(kCleRecoltes, Json::array({{{"id", "ancienne"}, {"code", "REC-0041"}, {"lotId", "autre"}}}));
  // A decimal comma is accepted and stored as the number 25.5.
  const Json reponse = enregistrer(formulaire({{"quantite", "25,5"}}));
  EXPECT_EQ(reponse, Json::parse(R"({"ok":true,"message":"Récolte enregistrée"})"));
  // A new harvest goes to the head of the list.
  const Json stockee = liste(kCleRecoltes)[0];
  Json attendue =
      Json::parse(R"({"pisciculteurId":"p1","fermeId":"f1","typePeche":"Pêche partielle","lotId":"L1",
    "nombrePoissons":100,"produit":"Poisson frais","dateProduction":"2024-03-08","quantite":25.5,"unite":"kg",
    "prixUnitaire":1500,"observations":"","code":"REC-0042"})");
  // Compared field by field, because the id is generated and cannot be known beforehand.
  for (const auto& [champ, valeur] : attendue.items()) EXPECT_EQ(stockee[champ], valeur) << champ;
  EXPECT_FALSE(stockee.value("id", std::string()).empty());
  EXPECT_EQ(stockee["createdAt"], "2024-03-10T12:00:00.000Z");
  EXPECT_EQ(liste(kCleRecoltes).size(), 2u);
  EXPECT_EQ(lot("L1")["statut"], "En cours");
  // 900 fish are left.
  EXPECT_EQ(erreur(enregistrer(formulaire({{"nombrePoissons", "901"}}))),
            "Nombre de poissons invalide : 900 poisson(s) dans le lot");
}

TEST_F(SaisieRecoltes, PecheTotalePrendToutEtClotureLeLot) {
  semerSuiviDeL1();  // 650 fish alive; a treatment on 2024-03-05 holds the fish until 2024-03-15
  // The typed 3 must be ignored: a total harvest takes all 650.
  const Json reponse = enregistrer(formulaire({{"typePeche", "Pêche totale"}, {"nombrePoissons", "3"}}));
  // The batch is closed as well, but the withdrawal period takes the place of that news in the
  // message.
  EXPECT_EQ(reponse["message"],
            "Récolte enregistrée · délai d'attente jusqu'au 15/03/2024 : poisson à écarter de la vente");
  EXPECT_EQ(liste(kCleRecoltes)[0]["nombrePoissons"], 650);
  const Json l1 = lot("L1");
  EXPECT_EQ(l1["statut"], "Récolté");
  // The batch ends on the day of the harvest, while updatedAt holds the moment of the save, two
  // days later.
  EXPECT_EQ(l1["dateFin"], "2024-03-08");
  EXPECT_EQ(l1["updatedAt"], "2024-03-10T12:00:00.000Z");
  const Json bassin = reussir("bassins.lister")["bassins"][0]["etat"];
  EXPECT_EQ(bassin["libelle"], "En assec");
  // Fifteen days after the batch ended: 8 March leads to 23 March.
  EXPECT_EQ(bassin["detail"], "prêt le 23/03/2024");
}

TEST_F(SaisieRecoltes, PecheTotaleDeGeniteursAnnonceLaCloture) {
  semerSuiviDeL1();
  // The same treatment as in the test above, but broodstock has no withdrawal period, so the
  // closing is announced instead.
  const Json reponse = enregistrer(formulaire({{"typePeche", "Pêche totale"}, {"produit", "Géniteurs"}}));
  EXPECT_EQ(reponse["message"], "Récolte enregistrée · lot LOT-0001 clôturé, bassin en assec");
}

TEST_F(SaisieRecoltes, PecheTotaleDUnLotSansPoissonAcceptee) {
  // 1000 deaths empty the batch. A partial harvest would then have no valid count, yet the total
  // one must still go through to close it.
  ecrire(kCleSante, Json::array({{{"id", "S1"},
                                  {"statut", "Réalisé"},
                                  {"cible", "Lot"},
                                  {"lotId", "L1"},
                                  {"date", "2024-02-01"},
                                  {"nbMorts", 1000}}}));
  const Json reponse = enregistrer(formulaire({{"typePeche", "Pêche totale"}}));
  EXPECT_EQ(reponse["message"], "Récolte enregistrée · lot LOT-0001 clôturé, bassin en assec");
  EXPECT_EQ(liste(kCleRecoltes)[0]["nombrePoissons"], 0);
  EXPECT_EQ(lot("L1")["statut"], "Récolté");
}

TEST_F(SaisieRecoltes, HorsLotSansLotNiPoissons) {
  // The form still names L1 and 5 fish; both are dropped, and the batch keeps its 1000.
  const Json reponse = enregistrer(formulaire({{"typePeche", "Hors lot"}, {"nombrePoissons", "5"}}));
  EXPECT_EQ(reponse["message"], "Récolte enregistrée");
  const Json stockee = liste(kCleRecoltes)[0];
  EXPECT_EQ(stockee["lotId"], "");
  EXPECT_EQ(stockee["nombrePoissons"], 0);
  EXPECT_EQ(reussir("lots.lister")["lots"][0]["effectif"], "1\u202F000");
}

TEST_F(SaisieRecoltes, SupprimerLaPecheTotaleRouvreLeLot) {
  const std::string id = creer(formulaire({{"typePeche", "Pêche totale"}}));
  EXPECT_EQ(appeler("production.supprimer", {{"id", id}}),
            Json::parse(R"({"ok":true,"message":"Récolte supprimée"})"));
  // The list stays, empty, rather than disappearing.
  EXPECT_EQ(liste(kCleRecoltes), Json::array());
  EXPECT_EQ(lot("L1")["statut"], "En cours");
  // The end date must go with the status, or a running batch would carry an end.
  EXPECT_EQ(lot("L1")["dateFin"], "");
  // A second deletion finds nothing and says so.
  EXPECT_EQ(erreur(appeler("production.supprimer", {{"id", id}})), "Récolte introuvable.");
}

TEST_F(SaisieRecoltes, LotRefermeUnAutreJourResteClos) {
  const std::string id = creer(formulaire({{"typePeche", "Pêche totale"}}));
  Json lots = liste(kCleLots);
  // Stands for a batch closed again later: its end no longer equals the harvest's 2024-03-08, so
  // the deletion must not reopen it.
  lots[0]["dateFin"] = "2024-03-09";
  ecrire(kCleLots, lots);
  reussir("production.supprimer", {{"id", id}});
  EXPECT_EQ(lot("L1")["statut"], "Récolté");
  EXPECT_EQ(lot("L1")["dateFin"], "2024-03-09");
}

TEST_F(SaisieRecoltes, ModifierGardeTypeEtLotEtRelaxeLeNombre) {
  semerSuiviDeL1();  // P1 took 200 fish, stored without kind; 650 left
  Json stockees = liste(kCleRecoltes);
  // A field the form does not know, there to show that an edit merges and does not replace.
  stockees[0]["horsFormulaire"] = "gardé";
  ecrire(kCleRecoltes, stockees);
  // Tries to move the harvest out of its batch; the edit must keep the stored batch, and the kind
  // worked out from it.
  const Json champs = formulaire({{"typePeche", "Hors lot"}, {"lotId", ""}, {"produit", "Géniteurs"}});
  // The 200 fish of P1 come back into the count: 650 + 200 = 850, so 851 is refused and 850 passes
  // below.
  EXPECT_EQ(erreur(enregistrer(formulaire({{"nombrePoissons", "851"}, {"produit", "Géniteurs"}}), "P1")),
            "Nombre de poissons invalide : 850 poisson(s) dans le lot");
  Json modifie = champs;
  modifie["nombrePoissons"] = "850";
  EXPECT_EQ(enregistrer(modifie, "P1"), Json::parse(R"({"ok":true,"message":"Récolte modifiée"})"));
  const Json stockee = liste(kCleRecoltes)[0];
  // P1 had no kind in store; the edit writes the one deduced from its batch.
  EXPECT_EQ(stockee["typePeche"], "Pêche partielle");
  EXPECT_EQ(stockee["lotId"], "L1");
  EXPECT_EQ(stockee["nombrePoissons"], 850);
  EXPECT_EQ(stockee["horsFormulaire"], "gardé");
  // The form is valid, as it must be for the save to get as far as looking up the id.
  EXPECT_EQ(erreur(enregistrer(modifie, "disparue")), "Récolte introuvable.");
}

// The batch ends on the day of the harvest that closed it, whatever the harvest's later edits.
TEST_F(SaisieRecoltes, ModifierLaDateDUnePecheTotaleDeplaceLaFinDuLot) {
  const std::string id = creer(formulaire({{"typePeche", "Pêche totale"}}));
  // The batch is closed by now, and the edit of the harvest that closed it must still be accepted.
  reussir("production.enregistrer",
          {{"id", id},
           {"recolte", formulaire({{"typePeche", "Pêche totale"}, {"dateProduction", "2024-03-02"}})}});
  EXPECT_EQ(lot("L1")["statut"], "Récolté");
  EXPECT_EQ(lot("L1")["dateFin"], "2024-03-02");
  // The pond's date moves with the batch: 2 March and fifteen days make 17 March.
  EXPECT_EQ(reussir("bassins.lister")["bassins"][0]["etat"]["detail"], "prêt le 17/03/2024");
  // Reopening works only if the batch took the new date, since the deletion looks for the
  // harvest's current one.
  reussir("production.supprimer", {{"id", id}});
  EXPECT_EQ(lot("L1")["statut"], "En cours");
}

TEST_F(SaisieRecoltes, EcritureRefuseeNeChangeRien) {
  // The harvest's write fails first, so the batch must not have been closed.
  refuserEcritures(kCleRecoltes);
  EXPECT_EQ(erreur(enregistrer(formulaire({{"typePeche", "Pêche totale"}}))),
            "Enregistrement impossible : espace local indisponible");
  EXPECT_FALSE(texte(kCleRecoltes));
  EXPECT_EQ(lot("L1")["statut"], "En cours");
}

TEST_F(SaisieRecoltes, LotNonClotureEstDit) {
  // The opposite case: the harvest is stored and stays, and the message alone tells that the batch
  // is still running.
  refuserEcritures(kCleLots);
  EXPECT_EQ(enregistrer(formulaire({{"typePeche", "Pêche totale"}}))["message"],
            "Récolte enregistrée, mais le lot n’a pas pu être clôturé");
  EXPECT_EQ(liste(kCleRecoltes).size(), 1u);
  EXPECT_EQ(lot("L1")["statut"], "En cours");
}

TEST_F(SaisieRecoltes, ListeIllisibleJamaisRemplacee) {
  ecrireTexte(kCleRecoltes, "pas une liste");
  const std::string message = "La liste enregistrée des récoltes est illisible : elle n’est pas modifiée.";
  EXPECT_EQ(erreur(enregistrer(formulaire())), message);
  EXPECT_EQ(erreur(appeler("production.supprimer", {{"id", "x"}})), message);
  // Listing still succeeds and carries the same sentence as a warning.
  EXPECT_EQ(reussir("production.lister")["avertissement"], message);
  // The unreadable text is kept to the letter, so what it holds is not lost.
  EXPECT_EQ(texte(kCleRecoltes), "pas une liste");
}

// The new form's farmer and farm go together, even when the most recent farmer has no farm yet, so that
// the form never refuses its own defaults.
TEST_F(SaisieRecoltes, ModeleDUnPisciculteurEtDeSaFerme) {
  const std::string cle = "nivoka-pisci-pisciculteurs-v1";
  Json pisciculteurs = liste(cle);
  // Put at the head of the list, where a plain choice of the first farmer would take him and leave
  // the farm empty.
  pisciculteurs.insert(pisciculteurs.begin(),
                       {{"id", "p0"}, {"code", "PIS-0003"}, {"nom", "Sani"}, {"prenom", "Fati"}});
  ecrire(cle, pisciculteurs);
  Json modele = reussir("production.choix")["modele"];
  EXPECT_EQ(modele["pisciculteurId"], "p1");
  EXPECT_EQ(modele["fermeId"], "f1");
  // The defaults hold no batch, no fish and no quantity; these are what the user has to fill in,
  // and the farmer and farm are left as proposed.
  modele.update({{"lotId", "L1"}, {"nombrePoissons", "10"}, {"quantite", "5"}});
  EXPECT_EQ(enregistrer(modele).value("ok", false), true);
}

TEST_F(SaisieRecoltes, ModeleSansAucuneFerme) {
  ecrire("nivoka-pisci-fermes-v1", Json::array());
  const Json modele = reussir("production.choix")["modele"];
  // With no farm to go by, the first farmer is still proposed and the farm is left blank.
  EXPECT_EQ(modele["pisciculteurId"], "p1");
  EXPECT_EQ(modele["fermeId"], "");
}

// A batch whose pond is on another farm than the one it names is harvested by neither farm: the pond brings
// its farm.
TEST_F(SaisieRecoltes, LotDansLeBassinDUneAutreFerme) {
  // Only the pond changes farm; the batch still names f1.
  ecrire(kCleBassins, Json::array({bassinEssai("A", "BAS-0001", "Étang A", {{"fermeId", "f2"}})}));
  // Refused from f1 because of the pond, and from f2 below because of the farm the batch names:
  // both must agree with the form.
  EXPECT_EQ(erreur(enregistrer(formulaire())), "Lot rattaché à une autre ferme");
  EXPECT_EQ(erreur(enregistrer(formulaire({{"pisciculteurId", "p2"}, {"fermeId", "f2"}}))),
            "Lot rattaché à une autre ferme");
  EXPECT_FALSE(texte(kCleRecoltes).has_value());
}

}  // namespace
}  // namespace nivoka
