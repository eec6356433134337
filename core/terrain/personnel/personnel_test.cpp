/*
 * Runs the staff and attendance commands by name and checks their replies and both stored lists.
 * The first test takes one employee through creation and edit, records a day of attendance, then
 * checks the joined listing and a deletion. The second starts from one saved employee, sends
 * faulty requests to the commands that change data, and confirms that neither list was touched.
 */
#include "terrain/personnel/personnel.h"

#include "tests/outils/essai_noyau.h"

namespace nivoka {
namespace {

// Both keys must equal those of the handlers, since the tests read and write the stored lists
// directly.
constexpr const char* kCle = "nivoka-pisci-rh-v1";
constexpr const char* kClePresences = "nivoka-pisci-rh-presences-v1";

// Sets only the three fields that saving requires, so the optional ones show their defaults.
// `autres` is merged last and can add or replace fields.
Json employe(const char* matricule, const char* nom, const char* fonction, Json autres = Json::object()) {
  Json champs = {{"matricule", matricule}, {"nom", nom}, {"fonction", fonction}};
  champs.update(autres);
  return champs;
}

Json presence(const char* matricule, const char* date, Json autres = Json::object()) {
  Json champs = {{"matricule", matricule}, {"date", date}};
  champs.update(autres);
  return champs;
}

using Personnel = essais::EssaiNoyau;

TEST_F(Personnel, FichesEtPresences) {
  EXPECT_EQ(reussir("personnel.enregistrer", {{"employe", employe(" MAT-2026-045 ", " Issa Garba ", "gardien",
                                                                  {{"telephone", " 90 "}})}})["message"],
            "Employé enregistré.");
  // Nothing in a staff record is generated, so the whole stored text can be compared. It shows the
  // trimmed texts, the defaults "Actif" and "Saisonnier", the empty text for fields not sent, and
  // the order of the keys.
  EXPECT_EQ(*texte(kCle), R"([{"matricule":"MAT-2026-045","nom":"Issa Garba","fonction":"gardien",)"
                          R"("affectation":"","telephone":"90","statut":"Actif","typeContrat":"Saisonnier",)"
                          R"("dateDebut":"","dateFin":""}])");
  // The number never changes, whatever the form sends; equal dates are accepted.
  EXPECT_EQ(reussir("personnel.enregistrer", {{"matricule", "MAT-2026-045"},
                                              {"employe", employe("AUTRE", "Issa Garba", "gardien",
                                                                  {{"statut", "En congé"},
                                                                   {"dateDebut", "2025-01-01"},
                                                                   {"dateFin", "2025-01-01"}})}})["message"],
            "Fiche du personnel modifiée.");
  EXPECT_EQ(liste(kCle)[0]["matricule"], "MAT-2026-045");
  EXPECT_EQ(liste(kCle)[0]["statut"], "En congé");

  EXPECT_EQ(reussir("personnel.enregistrerPresence",
                    {{"presence",
                      presence("MAT-2026-045", "2025-03-04", {{"observation", " Retard "}})}})["message"],
            "Présence enregistrée.");
  // Kept for the end of the test: its code is generated, so the expected list can only be written
  // with the record read here.
  const Json stockee = liste(kClePresences)[0];
  EXPECT_EQ(stockee["code"].get<std::string>().size(), 36u);
  EXPECT_EQ(stockee["statut"], "Présent");
  EXPECT_EQ(stockee["observation"], "Retard");
  // One record per employee and day, whatever the status.
  EXPECT_EQ(erreur(appeler("personnel.enregistrerPresence",
                           {{"presence", presence("MAT-2026-045", "2025-03-04", {{"statut", "Absent"}})}})),
            "Une présence existe déjà pour cet employé à cette date.");

  // Writes the list directly to add a record for a number with no employee, which the save command
  // would refuse. It also lacks an observation, so the listing has to supply the dash.
  ecrire(kClePresences,
         Json::array({stockee, {{"code", "x"}, {"matricule", "MAT-0"}, {"date", "2025-01-01"}}}));
  const Json vue = reussir("personnel.lister");
  // The only employee went on leave in the edit above, hence 0 active. Both attendance records
  // count, including the one without a known employee.
  EXPECT_EQ(vue["cartes"], Json::parse(R"({"total":1,"actifs":0,"enConge":1,"presences":2})"));
  EXPECT_EQ(vue["presences"][0]["employe"], "Issa Garba");
  EXPECT_EQ(vue["presences"][1]["employe"], "Employé non retrouvé");
  EXPECT_EQ(vue["presences"][1]["observation"], "—");
  EXPECT_EQ(vue["employes"][0]["affectation"], "—");
  EXPECT_EQ(vue["choixEmployes"][0]["libelle"], "Issa Garba — MAT-2026-045");

  EXPECT_EQ(reussir("personnel.supprimerPresence", {{"code", "x"}})["message"], "Présence supprimée.");
  // Exactly the first record must remain, unchanged.
  EXPECT_EQ(liste(kClePresences), Json::array({stockee}));
}

TEST_F(Personnel, ControlesDansLOrdre) {
  // Gives the duplicate cases a number to clash with and the attendance cases an employee to find.
  reussir("personnel.enregistrer", {{"employe", employe("MAT-2026-045", "Issa Garba", "gardien")}});
  // Snapshot of the stored text, compared at the end to show that no refusal changed it.
  const std::string avant = *texte(kCle);
  struct Cas {
    const char* commande;
    Json arguments;
    const char* message;
  };
  // Rows with two faults pin the order of the checks. The blank number comes with an end date
  // lacking a start, and the missing field is reported first. "mat-2026-045" with the same date
  // fault is a duplicate too, but the dates are checked before the stored list is read. Editing
  // "MAT-0" with an empty number in the form passes the required fields, because the argument
  // supplies the number, and fails only on lookup.
  const Cas cas[] = {
      {"personnel.enregistrer",
       {{"employe", employe(" ", "A", "B", {{"dateFin", "2025-01-01"}})}},
       "Renseignez le matricule, le nom complet et la fonction."},
      {"personnel.enregistrer",
       {{"employe", employe("M1", "A", "  ")}},
       "Renseignez le matricule, le nom complet et la fonction."},
      {"personnel.enregistrer",
       {{"employe", employe("mat-2026-045", "A", "B", {{"dateFin", "2025-01-01"}})}},
       "La date de fin doit être postérieure ou égale à la date de début."},
      {"personnel.enregistrer",
       {{"employe", employe("M1", "A", "B", {{"dateDebut", "2025-02-01"}, {"dateFin", "2025-01-31"}})}},
       "La date de fin doit être postérieure ou égale à la date de début."},
      {"personnel.enregistrer",
       {{"employe", employe("M1", "A", "B", {{"dateDebut", "2025-02-30"}})}},
       "Les dates du contrat doivent être des dates valides."},
      {"personnel.enregistrer",
       {{"employe", employe("M1", "A", "B", {{"typeContrat", "Stage"}})}},
       "Choisissez le statut et le type de contrat parmi ceux proposés."},
      // Ignoring case and surrounding blanks.
      {"personnel.enregistrer",
       {{"employe", employe(" mat-2026-045 ", "A", "B")}},
       "Ce matricule existe déjà. Utilisez le matricule officiel de cet autre employé."},
      {"personnel.enregistrer",
       {{"matricule", "MAT-0"}, {"employe", employe("", "A", "B")}},
       "Cet employé n'existe plus : rien n'a été modifié."},
      {"personnel.enregistrerPresence",
       {{"presence", presence("", "2025-03-04")}},
       "Sélectionnez un employé et une date."},
      {"personnel.enregistrerPresence",
       {{"presence", presence("MAT-2026-045", "")}},
       "Sélectionnez un employé et une date."},
      {"personnel.enregistrerPresence",
       {{"presence", presence("MAT-0", "2025-03-04")}},
       "Sélectionnez un employé et une date."},
      {"personnel.enregistrerPresence",
       {{"presence", presence("MAT-2026-045", "2025-03-04", {{"statut", "Malade"}})}},
       "Choisissez la présence parmi les trois proposées."},
      {"personnel.supprimerPresence", {{"code", "inconnu"}}, "Impossible de supprimer la présence."},
  };
  for (const auto& c : cas)
    EXPECT_EQ(erreur(appeler(c.commande, c.arguments)), c.message) << c.arguments.dump();
  // The staff list must still be the same text, and the attendance list must never have been
  // created.
  EXPECT_EQ(*texte(kCle), avant);
  EXPECT_FALSE(texte(kClePresences));
}

}  // namespace
}  // namespace nivoka
