/*
 * Runs the health register's commands end to end against stored JSON texts, then checks both the
 * reply and what is left in the store. A test seeds keys with ecrire, sends a form in which only
 * the listed fields differ from a valid default, and reads the lists back. The expected figures
 * rest on a batch L1 stocked with 1 000 fish and a clock standing at 2024-03-10T12:00. Refusals
 * are checked twice, by their message and by the untouched text of the key, since a command that
 * fails must not leave a partial write in the register or in Finances.
 */
#include "sante/interventions/sante_saisie.h"

#include "sante/interventions/essai_sante.h"

namespace nivoka {
namespace {

using namespace essais;

class SaisieSante : public EssaiSante {};

TEST_F(SaisieSante, MortaliteEnregistreeEnTeteAvecSesChampsDansLOrdre) {
  ecrire(kCleSante, Json::array({interventionEssai("S7", "SAN-0007")}));
  // The new record goes to the head of the list and its code follows the one already stored,
  // SAN-0007 giving SAN-0008. The form sends every figure as text.
  const Json reponse = enregistrer({{"type", "Mortalité"},
                                    {"nbMorts", "30"},
                                    {"motif", " Manque d’oxygène "},
                                    {"veterinaire", " Awa "},
                                    {"voie", "Autre"},
                                    {"dose", " 2 g "}});
  EXPECT_EQ(reponse["message"], "Mortalité de 30 poisson(s) SAN-0008 enregistrée.");
  // The id is generated, so it is matched with the reply and then erased from this copy. The rest
  // can then be compared as one exact text, which also pins the order of the keys.
  Json stocke = liste(kCleSante)[0];
  EXPECT_EQ(stocke["id"], reponse["intervention"]["id"]);
  stocke.erase("id");
  // The motif and the veterinary's name are trimmed while the dose keeps its spaces. nbMorts
  // becomes a number, and nbTraites holds the 1 000 fish alive before these 30 deaths, not the 970
  // left.
  EXPECT_EQ(
      versTexteJson(stocke),
      R"({"code":"SAN-0008","createdAt":"2024-03-10T12:00:00.000Z","date":"2024-03-10","type":"Mortalité",)"
      R"("cible":"Lot","lotId":"L1","geniteurId":"","nbMorts":30,"motif":"Manque d’oxygène","produit":"",)"
      R"("dose":" 2 g ","voie":"Autre","veterinaire":"Awa","cout":0,"delaiAttenteJours":0,)"
      R"("prochainRappel":"","statut":"Réalisé","observations":"","nbTraites":1000,"financeId":""})");
  EXPECT_EQ(liste(kCleSante)[1]["code"], "SAN-0007");
  // With no cost the Finances key is not even created, hence nullopt and not an empty list.
  EXPECT_EQ(texte(kCleFinances), std::nullopt);
}

TEST_F(SaisieSante, LesMortsBaissentLEffectifEtLaSurvieEtLaSuppressionLesRend) {
  // The id is kept because both edits and the deletion below act on this same record, so its
  // deaths are replaced and not added up.
  const std::string id = enregistrer({{"type", "Mortalité"}, {"nbMorts", "30"}})["intervention"]["id"];
  EXPECT_EQ(effectifEtSurvie(), std::make_pair(std::string("970"), std::string("97 %")));
  // 40 is checked against the 1 000 fish alive without this record, not the 970 left.
  EXPECT_EQ(enregistrer({{"type", "Mortalité"}, {"nbMorts", "40"}}, id)["message"], "Intervention modifiée.");
  EXPECT_EQ(effectifEtSurvie().first, "960");
  // The limit is again the full 1 000, as the record's own 40 deaths are given back before the
  // check. The refusal leaves those 40 in place, and the deletion below is what returns them.
  EXPECT_EQ(erreur(enregistrer({{"type", "Mortalité"}, {"nbMorts", "1001"}}, id)),
            "Mortalité supérieure à l’effectif du lot (1\u202F000 poissons).");
  EXPECT_EQ(reussir("sante.supprimer", {{"id", id}})["message"], "Intervention supprimée.");
  EXPECT_EQ(effectifEtSurvie(), std::make_pair(std::string("1\u202F000"), std::string("100 %")));
}

TEST_F(SaisieSante, ControlesDansLOrdreSansRienEcrire) {
  // These 100 deaths bring L1 down to 900 fish, the limit in the message for 901 deaths. They also
  // give the register a text that each refusal can be compared with.
  ecrire(kCleSante, Json::array({interventionEssai("S1", "SAN-0001", {{"nbMorts", 100}})}));
  struct Cas {
    const char* nom;
    Json champs;
    const char* message;
  };
  // Several cases carry two faults to pin which check comes first. An empty date wins over an
  // empty batch, a future date over an empty batch, an unknown batch over an unreadable count, and
  // a date before stocking over a negative count. A planned mortality without a count is told to
  // give one before it is told that it cannot be planned. Moving a check in the command changes
  // the message expected here.
  const Cas cas[] = {
      {"type inconnu", {{"type", "Pêche"}}, "Type, statut ou cible d’intervention inconnu."},
      {"date vide", {{"date", ""}, {"lotId", ""}}, "Date obligatoire."},
      {"date impossible", {{"date", "2024-02-30"}}, "Date invalide."},
      {"réalisée demain",
       {{"date", "2024-03-11"}, {"lotId", ""}},
       "Une intervention réalisée ne peut pas être datée dans le futur : choisissez « Planifié »."},
      {"lot absent", {{"lotId", "inconnu"}, {"nbMorts", "abc"}}, "Choisissez le lot concerné."},
      {"géniteur absent", {{"cible", "Géniteur"}, {"geniteurId", "G9"}}, "Choisissez le géniteur concerné."},
      {"avant l’empoissonnement",
       {{"date", "2024-01-09"}, {"nbMorts", "-1"}},
       "Date antérieure à l’empoissonnement du lot."},
      {"morts décimaux", {{"nbMorts", "2,5"}}, "Nombre de poissons morts invalide (entier positif)."},
      {"morts négatifs", {{"nbMorts", "-1"}}, "Nombre de poissons morts invalide (entier positif)."},
      {"morts illisibles", {{"nbMorts", "7abc"}}, "Nombre de poissons morts invalide (entier positif)."},
      {"mortalité sans mort",
       {{"type", "Mortalité"}, {"nbMorts", ""}},
       "Indiquez le nombre de poissons morts."},
      {"plus que l’effectif",
       {{"type", "Mortalité"}, {"nbMorts", "901"}},
       "Mortalité supérieure à l’effectif du lot (900 poissons)."},
      {"mortalité planifiée sans mort",
       {{"type", "Mortalité"}, {"statut", "Planifié"}},
       "Indiquez le nombre de poissons morts."},
      {"mortalité planifiée avec morts",
       {{"type", "Mortalité"}, {"statut", "Planifié"}, {"nbMorts", "3"}},
       "Une mortalité se constate : elle ne peut pas être planifiée."},
      {"coût négatif", {{"cout", "-1"}}, "Coût et délai d’attente doivent être positifs."},
      {"coût infini", {{"cout", "Infinity"}}, "Coût et délai d’attente doivent être positifs."},
      {"délai illisible", {{"delaiAttenteJours", "10j"}}, "Coût et délai d’attente doivent être positifs."},
      {"coût démesuré", {{"cout", "1e13"}}, "Coût : valeur trop élevée (10¹² FCFA au plus)."},
      {"délai démesuré",
       {{"delaiAttenteJours", "3000000"}},
       "Délai d’attente : valeur trop élevée (3\u202F650 jours au plus)."},
      {"date hors siècle", {{"date", "2101-01-01"}, {"statut", "Planifié"}}, "Date invalide."},
      {"rappel illisible", {{"prochainRappel", "bientôt"}}, "Date de rappel invalide."},
      {"rappel le même jour",
       {{"prochainRappel", "2024-03-10"}},
       "Le rappel doit être postérieur à l’intervention."},
  };
  // The whole text is compared, so even a rewrite with equal content but another layout would
  // fail.
  const auto avant = texte(kCleSante);
  for (const Cas& c : cas) {
    EXPECT_EQ(erreur(enregistrer(c.champs)), c.message) << c.nom;
    EXPECT_EQ(texte(kCleSante), avant) << c.nom;
  }
  // The cases that send a cost are refused before any expense is written.
  EXPECT_EQ(texte(kCleFinances), std::nullopt);
}

TEST_F(SaisieSante, GeniteurSansMortsEtMortalitePlanifieeAcceptee) {
  // The dead-fish field of a breeder is not read: a broodstock target never counts dead fish.
  const Json reponse = enregistrer({{"type", "Mortalité"},
                                    {"statut", "Planifié"},
                                    {"cible", "Géniteur"},
                                    {"geniteurId", "G1"},
                                    {"nbMorts", "5"}});
  // The 5 sent is dropped and 0 is stored, so neither the missing count nor the ban on planned
  // mortalities, both seen above for a batch, applies.
  EXPECT_EQ(reponse["message"], "Mortalité de 0 poisson(s) SAN-0001 enregistrée.");
  const Json stocke = liste(kCleSante)[0];
  // The default form names L1, yet the record keeps only the id that fits its target. A leftover
  // lotId would tie a breeder's record to a batch.
  EXPECT_EQ(stocke["lotId"], "");
  EXPECT_EQ(stocke["geniteurId"], "G1");
  EXPECT_EQ(stocke["nbMorts"], 0);
  // A breeder counts as one treated fish.
  EXPECT_EQ(stocke["nbTraites"], 1);
}

TEST_F(SaisieSante, CoutDepenseDansFinancesDansLaMemeTransaction) {
  // The comma is read as a decimal separator, and the expense is booked in whole francs: 12500,4
  // gives 12500.
  const Json reponse = enregistrer(
      {{"cout", "12500,4"}, {"motif", "Trichodinose"}, {"produit", "Sel"}, {"delaiAttenteJours", "0"}});
  EXPECT_EQ(reponse["message"], "Intervention SAN-0001 enregistrée et dépense ajoutée dans Finances.");
  const Json finance = liste(kCleFinances)[0];
  // The register points to the expense by id, and the expense names the record in its origin. This
  // link is what later blocks deletion and changes of cost.
  EXPECT_EQ(liste(kCleSante)[0]["financeId"], finance["id"]);
  Json sansIdentite = finance;
  sansIdentite.erase("id");
  EXPECT_EQ(
      versTexteJson(sansIdentite),
      R"({"type":"Dépense","dateOperation":"2024-03-10","libelle":"Traitement SAN-0001 · Trichodinose",)"
      R"("categorie":"Santé et traitements","montant":12500,"modePaiement":"Espèces",)"
      R"j("observations":"Écriture créée par le module Santé & mortalités (intervenant non précisé)",)j"
      R"("origine":"Santé SAN-0001","code":"FIN-0001","createdAt":"2024-03-10T12:00:00.000Z"})");

  // Unticked, planned or free: no expense.
  EXPECT_EQ(enregistrer({{"cout", "500"}}, "", false)["message"], "Intervention SAN-0002 enregistrée.");
  EXPECT_EQ(enregistrer({{"cout", "500"}, {"statut", "Planifié"}})["message"],
            "Intervention SAN-0003 enregistrée.");
  // Still the single expense of SAN-0001: neither of the last two records added one.
  EXPECT_EQ(liste(kCleFinances).size(), 1u);
}

TEST_F(SaisieSante, RegistreRefuseParLeMoteurEmporteLaDepense) {
  // An empty list is stored first so that a rollback can be told from a key that was never
  // written: the text must come back as "[]".
  ecrire(kCleFinances, Json::array());
  refuserEcritures(kCleSante);
  EXPECT_EQ(erreur(enregistrer({{"cout", "500"}})), "Erreur : impossible de sauvegarder.");
  // The expense shares the transaction of the register, so the failed register write takes it away
  // too.
  EXPECT_EQ(texte(kCleFinances), "[]");
  EXPECT_EQ(texte(kCleSante), std::nullopt);
}

TEST_F(SaisieSante, DepenseRefuseeNeLaissePasLIntervention) {
  // The reverse failure: the expense cannot be written, so the record is dropped as well and the
  // message names Finances.
  refuserEcritures(kCleFinances);
  EXPECT_EQ(erreur(enregistrer({{"cout", "500"}})),
            "Écriture financière impossible : intervention non enregistrée.");
  EXPECT_EQ(texte(kCleSante), std::nullopt);
  // Without a cost nothing goes to Finances and the record is saved.
  EXPECT_EQ(enregistrer({})["ok"], true);
}

TEST_F(SaisieSante, InterventionComptabiliseeGardeSonCoutEtSonStatut) {
  const Json cree = enregistrer({{"cout", "500"}, {"motif", "Contrôle"}})["intervention"];
  const std::string id = cree["id"];
  Json stocke = liste(kCleSante);
  // A field the form does not know is planted in the stored record, to show that an edit merges
  // into the record and does not rebuild it from the form.
  stocke[0]["lotInconnu"] = "gardé";
  ecrire(kCleSante, stocke);
  // Each pass changes one field only, starting from the booked cost of 500, so each lock is proved
  // on its own.
  for (const Json& changement : {Json{{"cout", "600"}}, Json{{"statut", "Planifié"}}}) {
    Json champs = {{"cout", "500"}};
    champs.update(changement);
    EXPECT_EQ(erreur(enregistrer(champs, id)),
              "Coût déjà comptabilisé dans Finances : montant et statut non modifiables.")
        << changement.dump();
  }
  // Costs are compared as numbers: "500,0" equals the booked 500, so the edit passes and the other
  // fields may change.
  EXPECT_EQ(enregistrer({{"cout", "500,0"}, {"motif", "Streptococcose"}}, id)["message"],
            "Intervention modifiée.");
  const Json modifie = liste(kCleSante)[0];
  EXPECT_EQ(modifie["motif"], "Streptococcose");
  EXPECT_EQ(modifie["code"], cree["code"]);
  EXPECT_EQ(modifie["createdAt"], cree["createdAt"]);
  EXPECT_EQ(modifie["financeId"], cree["financeId"]);
  EXPECT_EQ(modifie["lotInconnu"], "gardé");
  // Deleting the record would leave its expense in Finances without a source.
  EXPECT_EQ(erreur(appeler("sante.supprimer", {{"id", id}})),
            "Intervention comptabilisée dans Finances : suppression refusée pour préserver la traçabilité.");
  EXPECT_EQ(liste(kCleSante).size(), 1u);
  EXPECT_EQ(erreur(enregistrer({}, "disparue")), "Intervention introuvable.");
}

// Once a batch has ended its live count is 0: an old mortality is checked against the fish alive at
// its end (stocked − other deaths − harvested − sold alive).
TEST_F(SaisieSante, MortaliteDUnLotRecolteCorrigeeSurLesPoissonsVivantsASaFin) {
  ecrire(kCleLots,
         Json::array({lotEssai("L1", "LOT-0001", "B1", {{"statut", "Récolté"}, {"dateFin", "2024-03-08"}})}));
  // M1 is the record being corrected, so its own 30 deaths are left out of the sum; the 20 of M2
  // stay in it.
  ecrire(kCleSante,
         Json::array({interventionEssai("M1", "SAN-0001", {{"type", "Mortalité"}, {"nbMorts", 30}}),
                      interventionEssai("M2", "SAN-0002", {{"type", "Mortalité"}, {"nbMorts", 20}})}));
  ecrire("nivoka-pisci-production-v1",
         Json::array({{{"id", "P1"}, {"lotId", "L1"}, {"nombrePoissons", 850}}}));
  ecrire("nivoka-pisci-ventes-v1",
         Json::array({{{"id", "V1"}, {"nature", "Poissons vivants"}, {"lotId", "L1"}, {"quantite", 50}}}));
  // 1000 − 20 − 850 − 50 = 80 fish for M1.
  EXPECT_EQ(enregistrer({{"type", "Mortalité"}, {"date", "2024-03-01"}, {"nbMorts", "80"}}, "M1")["message"],
            "Intervention modifiée.");
  // The number of treated fish is worked out again on the same base of 80 and replaces the earlier
  // figure.
  EXPECT_EQ(liste(kCleSante)[0]["nbTraites"], 80);
  EXPECT_EQ(erreur(enregistrer({{"type", "Mortalité"}, {"date", "2024-03-01"}, {"nbMorts", "81"}}, "M1")),
            "Mortalité supérieure à l’effectif du lot (80 poissons).");
}

TEST_F(SaisieSante, RegistreIllisibleJamaisEcrase) {
  ecrireTexte(kCleSante, "{pas une liste");
  // The arguments hold both an id and a form, so one call suits the three commands. Each must
  // refuse before it looks for the id, or the message would be that of a missing record.
  for (const char* commande : {"sante.enregistrer", "sante.realiser", "sante.supprimer"}) {
    EXPECT_EQ(erreur(appeler(commande, {{"id", "x"}, {"intervention", formulaireIntervention()}})),
              "Le registre sanitaire enregistré est illisible : il n’est pas modifié.")
        << commande;
  }
  EXPECT_EQ(texte(kCleSante), "{pas une liste");
  // Reading still succeeds and gives the same sentence as a warning, so the screen can open and
  // explain itself.
  EXPECT_EQ(reussir("sante.lire")["avertissement"],
            "Le registre sanitaire enregistré est illisible : il n’est pas modifié.");
}

TEST_F(SaisieSante, RegistreAvecUneLigneIllisibleJamaisEcrase) {
  // One unreadable row condemns the whole list: saving the others would lose that row.
  ecrireIllisible(kCleSante, Illisible::Ligne);
  const auto avant = texte(kCleSante);
  // An empty id asks for a new record and "a" for an edit; both paths must stop at the same check.
  for (const char* id : {"", "a"}) {
    EXPECT_EQ(erreur(appeler("sante.enregistrer", {{"id", id}, {"intervention", formulaireIntervention()}})),
              "Le registre sanitaire enregistré est illisible : il n’est pas modifié.")
        << id;
  }
  EXPECT_EQ(texte(kCleSante), avant);
  EXPECT_EQ(reussir("sante.lire")["avertissement"],
            "Le registre sanitaire enregistré est illisible : il n’est pas modifié.");
}

}  // namespace
}  // namespace nivoka
