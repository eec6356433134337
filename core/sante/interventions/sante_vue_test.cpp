/*
 * Checks the answers of sante.lire, sante.choix and sante.options as the screen receives them:
 * formatted texts, order of rows, pages and form contents. A test stores its own batches, breeders
 * or interventions with ecrire, calls a command through reussir and compares the JSON; the first
 * test calls rappelSuivi directly instead, without the store. EssaiSante supplies a fixed today of
 * 2024-03-10 and a starting batch L1 and breeder G1, so the dates are chosen around that day, and
 * a wrong bound shows up as a row too many or too few.
 */
#include "sante/interventions/sante_vue.h"

#include "sante/interventions/essai_sante.h"
#include "sante/interventions/interventions.h"

namespace nivoka {
namespace {

using namespace essais;

class VueSante : public EssaiSante {
 protected:
  // Takes one field from the rows in their order, so that one comparison checks both which rows
  // came and how they are sorted. A row without the field gives an empty text; a field that is
  // present but is not a text makes value() throw.
  std::vector<std::string> colonne(const Json& lignes, const char* champ) {
    std::vector<std::string> valeurs;
    for (const Json& ligne : lignes) valeurs.push_back(ligne.value(champ, std::string()));
    return valeurs;
  }
};

TEST_F(VueSante, RappelSuiviParUneRealisationPlusTardiveDuMemeTypeSurLaMemeCible) {
  // A vaccination of 2024-03-01 on batch L1, the batch interventionEssai uses when no lotId is
  // passed. The cases below start from a matching follow-up and spoil it by its type, batch,
  // status, date or target.
  const Json rappel = interventionEssai(
      "V1", "SAN-0001", {{"type", "Vaccination"}, {"date", "2024-03-01"}, {"prochainRappel", "2024-04-01"}});
  struct Cas {
    const char* nom;
    Json autre;
    bool suivi;
  };
  // A follow-up must be done, of the same type, on the same target and dated strictly after the
  // reminder's own intervention. 2024-03-05 is enough although the reminder is due on 2024-04-01;
  // a second vaccination on 2024-03-01 itself is not.
  const Cas cas[] = {
      {"vaccination plus tardive du lot, avant la date du rappel",
       interventionEssai("V2", "SAN-0002", {{"type", "Vaccination"}, {"date", "2024-03-05"}}), true},
      {"traitement du lot", interventionEssai("T1", "SAN-0002", {{"date", "2024-03-05"}}), false},
      {"vaccination d’un autre lot",
       interventionEssai("V2", "SAN-0002",
                         {{"type", "Vaccination"}, {"date", "2024-03-05"}, {"lotId", "L2"}}),
       false},
      {"vaccination planifiée",
       interventionEssai("V2", "SAN-0002",
                         {{"type", "Vaccination"}, {"date", "2024-03-05"}, {"statut", "Planifié"}}),
       false},
      {"vaccination du même jour",
       interventionEssai("V2", "SAN-0002", {{"type", "Vaccination"}, {"date", "2024-03-01"}}), false},
      {"vaccination d’un géniteur",
       interventionEssai(
           "V2", "SAN-0002",
           {{"type", "Vaccination"}, {"date", "2024-03-05"}, {"cible", "Géniteur"}, {"geniteurId", "G1"}}),
       false},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(rappelSuivi(rappel, Json::array({rappel, c.autre})), c.suivi) << c.nom;
  }
  // The list holds the reminder's own intervention, as the stored register does, and it must not
  // pass for its own follow-up.
  EXPECT_FALSE(rappelSuivi(rappel, Json::array({rappel})));
}

// B falls due 15 days after today and is shown, A 16 days after and is not; C, a day late, stays.
// D is planned, so its reminder of 2024-03-12 is not listed: D appears once, as a planned
// intervention past its date.
TEST_F(VueSante, RappelsAffichesSurQuinzeJoursEtPlanifiees) {
  // Today is 2024-03-10.
  ecrire(
      kCleSante,
      Json::array(
          {interventionEssai("A", "SAN-0001", {{"prochainRappel", "2024-03-26"}, {"motif", "Seize jours"}}),
           interventionEssai(
               "B", "SAN-0002",
               {{"type", "Vaccination"}, {"prochainRappel", "2024-03-25"}, {"produit", "Vaccin"}}),
           interventionEssai("C", "SAN-0003", {{"type", "Désinfection"}, {"prochainRappel", "2024-03-09"}}),
           interventionEssai(
               "D", "SAN-0004",
               {{"statut", "Planifié"}, {"date", "2024-03-09"}, {"prochainRappel", "2024-03-12"}}),
           interventionEssai("E", "SAN-0005",
                             {{"statut", "Planifié"},
                              {"date", "2024-03-11"},
                              {"cible", "Géniteur"},
                              {"lotId", ""},
                              {"geniteurId", "G1"},
                              {"motif", "Contrôle général"}})}));
  const Json vue = reussir("sante.lire");
  const Json& calendrier = vue["calendrier"];
  // Reminders come first by due date (C on the 9th, B on the 25th), then planned interventions by
  // their own date (D on the 9th, E on the 11th). The two groups are not merged: D is earlier than
  // B yet follows it.
  EXPECT_EQ(colonne(calendrier, "id"), (std::vector<std::string>{"C", "B", "D", "E"}));
  EXPECT_EQ(colonne(calendrier, "etat"),
            (std::vector<std::string>{"En retard", "À venir", "Planifiée, dépassée", "Planifiée"}));
  // After the type comes the product (B) or, without one, the reason (E); a dash stands in when
  // neither is set (C and D).
  EXPECT_EQ(colonne(calendrier, "intervention"),
            (std::vector<std::string>{"Rappel désinfection · —", "Rappel vaccination · Vaccin",
                                      "Traitement · —", "Traitement · Contrôle général"}));
  EXPECT_EQ(calendrier[0]["echeance"], "09/03/2024");
  // E has an empty lotId and names breeder G1, so the label is the breeder's, built from the
  // fixture's data.
  EXPECT_EQ(calendrier[3]["cible"], "T-12 · Reine");
  // The large figure counts reminders alone, C and B, with C the late one; D and E are the two
  // planned. A, outside the window, is in none of the figures.
  EXPECT_EQ(vue["cartes"]["rappels"],
            Json::parse(R"j({"valeur":"2","detail":"1 en retard · 2 planifiée(s)"})j"));

  // A late reminder is followed up today; one to come is planned on its date.
  EXPECT_EQ(calendrier[0]["formulaire"]["date"], "2024-03-10");
  EXPECT_EQ(calendrier[0]["formulaire"]["statut"], "Réalisé");
  EXPECT_EQ(calendrier[0]["formulaire"]["type"], "Désinfection");
  EXPECT_EQ(calendrier[1]["formulaire"]["date"], "2024-03-25");
  EXPECT_EQ(calendrier[1]["formulaire"]["statut"], "Planifié");
  EXPECT_EQ(calendrier[1]["formulaire"]["produit"], "Vaccin");
  // The follow-up form keeps the type, product and target of its reminder. Type and target are
  // what rappelSuivi compares, so a form that lost them would leave the reminder on screen after
  // saving.
  EXPECT_EQ(calendrier[1]["formulaire"]["lotId"], "L1");
  EXPECT_EQ(calendrier[1]["formulaire"]["cout"], "0");
  // L1 is running, so the form's batch options already offer it and no separate current choice is
  // sent.
  EXPECT_EQ(calendrier[1]["lotChoix"], nullptr);

  // Saving that follow-up clears the reminder.
  Json suite = calendrier[0]["formulaire"];
  // The form goes back as it was received: Réalisé, Désinfection, dated today and so later than C.
  // That meets the conditions of rappelSuivi, and the new record adds no calendar row itself,
  // which leaves B, D and E.
  reussir("sante.enregistrer", {{"intervention", suite}});
  EXPECT_EQ(colonne(reussir("sante.lire")["calendrier"], "id"), (std::vector<std::string>{"B", "D", "E"}));
}

// The calendar comes a page at a time, reminders first, with its full count; the card counts them all.
TEST_F(VueSante, CalendrierParPagesAvecSonNombre) {
  // Today is 2024-03-10.
  ecrire(
      kCleSante,
      Json::array(
          {interventionEssai("B", "SAN-0001", {{"prochainRappel", "2024-03-25"}}),
           interventionEssai("C", "SAN-0002", {{"type", "Désinfection"}, {"prochainRappel", "2024-03-09"}}),
           interventionEssai("F", "SAN-0003", {{"type", "Diagnostic"}, {"prochainRappel", "2024-03-12"}}),
           // Followed up by the later vaccination: shown nowhere.
           interventionEssai(
               "V", "SAN-0004",
               {{"type", "Vaccination"}, {"date", "2024-03-01"}, {"prochainRappel", "2024-03-11"}}),
           interventionEssai("W", "SAN-0005", {{"type", "Vaccination"}, {"date", "2024-03-02"}}),
           interventionEssai("E", "SAN-0006", {{"statut", "Planifié"}, {"date", "2024-03-11"}}),
           interventionEssai("D", "SAN-0007", {{"statut", "Planifié"}, {"date", "2024-03-09"}})}));
  struct Cas {
    // Holds a number or a text, since the limit is accepted in both forms.
    Json limite;
    std::vector<std::string> ids;
  };
  // The full order is C, F, B by due date, then D, E by planned date, so a limit of 4 cuts inside
  // the planned group. 200 exceeds the five rows and gives them all; V is absent even there,
  // because W was done a day after it.
  const Cas cas[] = {
      {1, {"C"}},
      {2, {"C", "F"}},
      {4, {"C", "F", "B", "D"}},
      {"200", {"C", "F", "B", "D", "E"}},
  };
  for (const Cas& c : cas) {
    const Json vue = reussir("sante.lire", {{"limiteCalendrier", c.limite}});
    EXPECT_EQ(colonne(vue["calendrier"], "id"), c.ids) << c.limite;
    // The count and the card are taken before the page is cut: 3 reminders and 2 planned make 5
    // even when a single row is returned.
    EXPECT_EQ(vue["nombreCalendrier"], 5) << c.limite;
    EXPECT_EQ(vue["cartes"]["rappels"],
              Json::parse(R"j({"valeur":"3","detail":"1 en retard · 2 planifiée(s)"})j"))
        << c.limite;
  }
}

TEST_F(VueSante, MortaliteDeLaSemaineParLotEnCours) {
  // L4 is harvested: its deaths must stay out of the panel's rows but still reach the card.
  ecrire(kCleLots, Json::array({lotEssai("L1", "LOT-0001", "B1"), lotEssai("L2", "LOT-0002", "B1"),
                                lotEssai("L3", "LOT-0003", "B1"),
                                lotEssai("L4", "LOT-0004", "B1", {{"statut", "Récolté"}})}));
  auto mortalite = [](const char* id, const char* lot, const char* date, int morts) {
    return interventionEssai(id, id,
                             {{"type", "Mortalité"}, {"lotId", lot}, {"date", date}, {"nbMorts", morts}});
  };
  // Window: 2024-03-03 to today. L1: 10 in, 100 before; L2: 60 in; L3: 20 + 5 in; L4 ended.
  ecrire(kCleSante,
         Json::array({mortalite("a", "L1", "2024-03-03", 10), mortalite("b", "L1", "2024-03-02", 100),
                      mortalite("c", "L2", "2024-03-10", 60), mortalite("d", "L3", "2024-03-05", 20),
                      mortalite("e", "L3", "2024-03-06", 5), mortalite("f", "L4", "2024-03-08", 7),
                      interventionEssai("g", "g", {{"statut", "Planifié"}, {"lotId", "L2"}})}));
  // L1 shows why the base is not the starting count: 110 of its 1000 fish have died, leaving 890,
  // and adding back the week's 10 gives 900, so 10 ÷ 900 reads 1,11 %. The 100 earlier deaths were
  // already gone when the window opened. Rows run from the highest rate to the lowest, the three
  // rates fall in three different levels, and the planned record g adds no deaths.
  const Json vue = reussir("sante.lire");
  // Base = live count + the week's deaths: L2 60 ÷ 1000, L3 25 ÷ 1000, L1 10 ÷ 900.
  EXPECT_EQ(
      vue["mortalitesSemaine"],
      Json::parse(R"([{"lot":"LOT-0002 · Lot LOT-0002","morts":"60","taux":"6 %",)"
                  R"("niveau":"Anormal : chercher la cause","ton":"rouge"},)"
                  R"({"lot":"LOT-0003 · Lot LOT-0003","morts":"25","taux":"2,5 %","niveau":"À surveiller",)"
                  R"("ton":"ambre"},)"
                  R"({"lot":"LOT-0001 · Lot LOT-0001","morts":"10","taux":"1,11 %","niveau":"Faible",)"
                  R"("ton":"vert"}])"));
  // The week's figure is 10 + 60 + 25 + 7 = 102, with the 7 of the ended batch L4; the total adds
  // the 100 of 2024-03-02.
  EXPECT_EQ(vue["cartes"]["mortalites"],
            Json::parse(R"({"valeur":"102","detail":"202 poisson(s) au total"})"));
}

TEST_F(VueSante, RegistreFiltreTrieEtMisEnForme) {
  ecrire(kCleLots, Json::array({lotEssai("L1", "LOT-0001", "B1"),
                                lotEssai("L2", "LOT-0002", "B1", {{"statut", "Récolté"}, {"nom", ""}})}));
  // A has its treatment fields filled in, B is a mortality on an ended batch without a name, C is
  // planned on a breeder that is not stored, and D names a batch that is not stored.
  ecrire(kCleSante,
         Json::array({interventionEssai("A", "SAN-0001",
                                        {{"date", "2024-02-01"},
                                         {"produit", "Oxytétracycline"},
                                         {"dose", "50 mg/kg"},
                                         {"voie", "Dans l’aliment"},
                                         {"veterinaire", "Dr Issa"},
                                         {"delaiAttenteJours", 21},
                                         {"cout", 15000},
                                         {"financeId", "F1"},
                                         {"prochainRappel", "2024-02-15"}}),
                      interventionEssai("B", "SAN-0002",
                                        {{"type", "Mortalité"},
                                         {"date", "2024-03-08"},
                                         {"nbMorts", 1200},
                                         {"motif", "Streptococcose"},
                                         {"lotId", "L2"},
                                         {"nbTraites", 0}}),
                      interventionEssai("C", "SAN-0003",
                                        {{"type", "Diagnostic"},
                                         {"date", "2024-03-20"},
                                         {"statut", "Planifié"},
                                         {"cible", "Géniteur"},
                                         {"lotId", ""},
                                         {"geniteurId", "G9"},
                                         {"dose", "1 g"}}),
                      interventionEssai("D", "SAN-0004",
                                        {{"type", "Vaccination"}, {"lotId", "L7"}, {"cout", 2500}})}));
  Json vue = reussir("sante.lire");
  // The order follows the intervention's own date, so C, planned after today, heads the list. D
  // keeps the default date, which lies between those of B and A.
  EXPECT_EQ(colonne(vue["interventions"], "code"),
            (std::vector<std::string>{"SAN-0003", "SAN-0002", "SAN-0004", "SAN-0001"}));
  const Json& traitement = vue["interventions"][3];
  EXPECT_EQ(traitement["date"], "01/02/2024");
  EXPECT_EQ(traitement["planifiee"], false);
  EXPECT_EQ(traitement["ton"], "ambre");
  EXPECT_EQ(traitement["motif"], "—");
  EXPECT_EQ(traitement["cible"], "LOT-0001 · Lot LOT-0001");
  EXPECT_EQ(traitement["poissons"], "1\u202F000 poissons");
  EXPECT_EQ(traitement["morts"], "—");
  EXPECT_EQ(traitement["produit"], "Oxytétracycline");
  // Dose and route are joined when both are there; C, with a dose alone, shows it without the
  // separator.
  EXPECT_EQ(traitement["detailProduit"], "50 mg/kg · Dans l’aliment");
  EXPECT_EQ(traitement["intervenant"], "Dr Issa");
  // The waiting period runs from the intervention's date: 2024-02-01 plus 21 days is 2024-02-22.
  EXPECT_EQ(traitement["attente"], "21 j → 22/02/2024");
  EXPECT_EQ(traitement["rappel"], "15/02/2024");
  EXPECT_EQ(traitement["cout"], "15\u202F000 FCFA");
  EXPECT_EQ(traitement["comptabilise"], true);
  // Form fields hold texts, so the stored number 21 comes back as a text.
  EXPECT_EQ(traitement["formulaire"]["delaiAttenteJours"], "21");
  const Json& mortalite = vue["interventions"][1];
  EXPECT_EQ(mortalite["ton"], "rouge");
  // L2 has an empty name, so its label is the code alone, with no separator left behind.
  EXPECT_EQ(mortalite["cible"], "LOT-0002");
  // B has nbTraites at 0, which gives null here and not a dash, unlike the missing death count of
  // A above.
  EXPECT_EQ(mortalite["poissons"], nullptr);
  EXPECT_EQ(mortalite["morts"], "1\u202F200");
  // suite starts with a space because it continues the deletion message. It states the effect on
  // the batch: the 1200 deaths go back into its count.
  EXPECT_EQ(
      mortalite["suppression"],
      Json::parse(R"({"titre":"Supprimer SAN-0002 ?","libelle":"Mortalité du 08/03/2024",)"
                  R"("suite":" Les 1\u202F200 poissons morts seront réintégrés à l’effectif du lot."})"));
  // An ended batch is not offered: the form gets it as its current choice.
  EXPECT_EQ(mortalite["lotChoix"],
            Json::parse(R"j({"valeur":"L2","libelle":"LOT-0002 · Tilapia (0 poissons)"})j"));
  const Json& diagnostic = vue["interventions"][0];
  EXPECT_EQ(diagnostic["planifiee"], true);
  EXPECT_EQ(diagnostic["cible"], "Géniteur non retrouvé");
  EXPECT_EQ(diagnostic["produit"], "—");
  EXPECT_EQ(diagnostic["detailProduit"], "1 g");
  // The id G9 stays as the value although no breeder matches, so the form keeps the reference it
  // was opened with.
  EXPECT_EQ(diagnostic["geniteurChoix"], Json::parse(R"({"valeur":"G9","libelle":"Géniteur non retrouvé"})"));
  EXPECT_EQ(vue["interventions"][2]["cible"], "Lot non retrouvé");
  EXPECT_EQ(vue["interventions"][2]["ton"], "vert");
  // 15000 from A plus 2500 from D.
  EXPECT_EQ(vue["cartes"]["cout"],
            Json::parse(R"({"valeur":"17\u202F500 FCFA","detail":"interventions réalisées"})"));
  EXPECT_EQ(vue["nombreTotal"], 4);

  struct Cas {
    const char* recherche;
    const char* type;
    std::vector<std::string> codes;
  };
  // The search ignores case and surrounding spaces and covers displayed labels as well as stored
  // fields: "non retrouvé" is stored in no record, yet finds C and D. An empty type filters
  // nothing, like Tous. Both conditions must hold: Dr Issa is named on a treatment, so asking for
  // Mortalité as well leaves nothing.
  const Cas cas[] = {
      {"  STREPTO ", "Tous", {"SAN-0002"}}, {"dr issa", "", {"SAN-0001"}},
      {"lot-0002", "Tous", {"SAN-0002"}},   {"non retrouvé", "Tous", {"SAN-0003", "SAN-0004"}},
      {"", "Vaccination", {"SAN-0004"}},    {"issa", "Mortalité", {}},
  };
  for (const Cas& c : cas) {
    vue = reussir("sante.lire", {{"recherche", c.recherche}, {"type", c.type}});
    EXPECT_EQ(colonne(vue["interventions"], "code"), c.codes) << c.recherche << " / " << c.type;
  }
}

TEST_F(VueSante, ChoixEtFormulairesDesTroisBoutons) {
  // L0 is stored first but is lost, so it must not be offered.
  ecrire(kCleLots, Json::array({lotEssai("L0", "LOT-0000", "B1", {{"statut", "Perdu"}}),
                                lotEssai("L1", "LOT-0001", "B1"),
                                lotEssai("L2", "LOT-0002", "B1", {{"espece", "Clarias"}})}));
  // G1 has an empty identifiant and nom, so its label is made of code, species and sex, the last
  // in lower case. G2 is Réformé and must not be offered.
  ecrire(kCleGeniteurs,
         Json::array({{{"id", "G1"},
                       {"code", "GEN-0001"},
                       {"identifiant", ""},
                       {"nom", ""},
                       {"espece", "Clarias"},
                       {"sexe", "Mâle"},
                       {"statut", "Actif"}},
                      {{"id", "G2"}, {"code", "GEN-0002"}, {"identifiant", "X"}, {"statut", "Réformé"}}}));
  const Json vue = reussir("sante.lire");
  // The form asks for its lists when it opens and searches its running batches a page at a time.
  const Json choix = reussir("sante.choix")["choix"];
  EXPECT_FALSE(choix.contains("lots"));
  EXPECT_EQ(reussir("sante.options")["options"],
            Json::parse(
                R"j([{"valeur":"L1","libelle":"LOT-0001 · Lot LOT-0001 · Tilapia (1\u202F000 poissons)"},)j"
                R"j({"valeur":"L2","libelle":"LOT-0002 · Lot LOT-0002 · Clarias (1\u202F000 poissons)"}])j"));
  // The species belongs to the searched label. nombreTotal counts the matches here, L2 alone, and
  // not the two running batches.
  EXPECT_EQ(reussir("sante.options", {{"recherche", "clarias"}})["nombreTotal"], 1);
  // The list opens with an empty value, which stands for no breeder chosen yet.
  EXPECT_EQ(choix["geniteurs"], Json::parse(R"([{"valeur":"","libelle":"Choisir un géniteur"},)"
                                            R"({"valeur":"G1","libelle":"GEN-0001 · Clarias mâle"}])"));
  // The preselected batch is the first one running, not the first one stored.
  EXPECT_EQ(vue["modeles"]["mortalite"]["lotId"], "L1");
  EXPECT_EQ(vue["modeles"]["mortalite"]["voie"], "Autre");
  EXPECT_EQ(vue["modeles"]["mortalite"]["statut"], "Réalisé");
  EXPECT_EQ(vue["modeles"]["traitement"]["voie"], "Bain (balnéation)");
  EXPECT_EQ(vue["modeles"]["planifier"]["statut"], "Planifié");
  EXPECT_EQ(vue["modeles"]["planifier"]["date"], "2024-03-10");
  EXPECT_EQ(vue["filtresType"][0], "Tous");
  // The entry Tous followed by seven types.
  EXPECT_EQ(vue["filtresType"].size(), 8u);
  EXPECT_EQ(choix["listes"]["voies"].size(), 6u);
  EXPECT_EQ(choix["listes"]["motifs"].size(), 16u);
  // With no intervention stored, the cards still hold formatted zeros and the lists are empty
  // arrays, while attente and avertissement are null.
  EXPECT_EQ(vue["cartes"]["mortalites"], Json::parse(R"({"valeur":"0","detail":"0 poisson(s) au total"})"));
  EXPECT_EQ(vue["cartes"]["cout"]["valeur"], "0 FCFA");
  EXPECT_EQ(vue["mortalitesSemaine"], Json::array());
  EXPECT_EQ(vue["calendrier"], Json::array());
  EXPECT_EQ(vue["attente"], nullptr);
  EXPECT_EQ(vue["avertissement"], nullptr);
}

// A long register comes a page at a time; what the panels show still counts every record, those off the
// page and those no panel lists.
TEST_F(VueSante, RegistreParPagesPanneauxSurToutLeRegistre) {
  ecrire(kCleLots,
         Json::array({lotEssai("L1", "LOT-0001", "B1"),
                      lotEssai("L2", "LOT-0002", "B1", {{"nom", "Ancien"}, {"statut", "Récolté"}})}));
  Json sante = Json::array();
  // A reminder due in two days, followed up a month ago by a later vaccination with no reminder.
  sante.push_back(interventionEssai(
      "R", "SAN-0001", {{"type", "Vaccination"}, {"date", "2024-02-01"}, {"prochainRappel", "2024-03-12"}}));
  sante.push_back(interventionEssai("S", "SAN-0002", {{"type", "Vaccination"}, {"date", "2024-02-05"}}));
  // A is the oldest record, so it lands last, beyond the first page; its 5000 must still reach the
  // cost card.
  sante.push_back(
      interventionEssai("A", "SAN-0003", {{"lotId", "L2"}, {"date", "2023-06-01"}, {"cout", 5000}}));
  for (int i = 0; i < 250; ++i) {
    // Days run from 01 to 28 and start again. The zero is added for days 1 to 9: i = 8 gives 09
    // and i = 9 gives 10.
    const std::string jour = (i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1);
    sante.push_back(interventionEssai(("M" + std::to_string(i)).c_str(), "SAN-1000",
                                      {{"type", "Mortalité"}, {"date", "2024-01-" + jour}, {"nbMorts", 2}}));
  }
  ecrire(kCleSante, sante);

  const Json vue = reussir("sante.lire");
  // Without a limit a page holds 200 rows: S, R and 198 of the mortalities. The two counts below
  // still cover all 3 + 250 = 253 records.
  EXPECT_EQ(vue["interventions"].size(), 200u);
  EXPECT_EQ(vue["nombreLignes"], 253);
  EXPECT_EQ(vue["nombreTotal"], 253);
  EXPECT_EQ(vue["interventions"][0]["id"], "S");
  EXPECT_EQ(vue["interventions"][1]["id"], "R");
  // Same day: stored order.
  EXPECT_EQ(vue["interventions"][2]["id"], "M27");
  // M27 and M55 both fall on 2024-01-28, the latest mortality day, since 27 and 55 leave the same
  // remainder, 27, when divided by 28.
  EXPECT_EQ(vue["interventions"][3]["id"], "M55");
  // 250 records of 2 deaths, among them the 52 that the page leaves out.
  EXPECT_EQ(vue["cartes"]["mortalites"]["detail"], "500 poisson(s) au total");
  EXPECT_EQ(vue["cartes"]["cout"]["valeur"], "5\u202F000 FCFA");
  // R is due within the 15 days, so its follow-up S is what keeps it out of the calendar.
  EXPECT_EQ(vue["calendrier"], Json::array());

  const Json tout = reussir("sante.lire", {{"limite", "1000"}});
  EXPECT_EQ(tout["interventions"].size(), 253u);
  EXPECT_EQ(tout["interventions"].back()["id"], "A");

  // The target's label is searched, and an ended batch's form still names it.
  const Json ancien = reussir("sante.lire", {{"recherche", " ANCIEN "}});
  ASSERT_EQ(ancien["interventions"].size(), 1u);
  // nombreLignes follows the filters: one row kept out of 253.
  EXPECT_EQ(ancien["nombreLignes"], 1);
  EXPECT_EQ(ancien["interventions"][0]["cible"], "LOT-0002 · Ancien");
  EXPECT_EQ(ancien["interventions"][0]["lotChoix"]["valeur"], "L2");
  EXPECT_EQ(reussir("sante.lire", {{"type", "Vaccination"}})["nombreLignes"], 2);
}

}  // namespace
}  // namespace nivoka
