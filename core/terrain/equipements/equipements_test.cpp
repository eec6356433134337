/*
 * Runs the equipment commands against a test store and compares both their answers and the text
 * they leave in it. The inventory test is one continuous story, in which each step relies on the
 * records left by the previous ones. The refusal test sends faulty forms and then checks that
 * nothing was written. Code numbering is tested directly, without a command.
 */
#include "terrain/equipements/equipements.h"

#include "tests/outils/essai_noyau.h"

namespace nivoka {
namespace {

// The keys are written out again because the command file keeps its own private. A key changed
// there alone makes these tests fail.
constexpr const char* kCle = "nivoka-pisci-equipements-v1";
constexpr const char* kCleMaintenances = "nivoka-pisci-equipements-maintenance-v1";

// The extra fields are merged last, so they can add to the form or replace a field. Leaving out
// the state exercises its default.
Json equipement(const char* nom, const char* categorie, Json autres = Json::object()) {
  Json champs = {{"nom", nom}, {"categorie", categorie}};
  champs.update(autres);
  return champs;
}

// Built like equipement; a form without a status exercises the default "Prévue".
Json maintenance(const char* equipementCode, const char* date, const char* description,
                 Json autres = Json::object()) {
  Json champs = {{"equipementCode", equipementCode}, {"date", date}, {"description", description}};
  champs.update(autres);
  return champs;
}

using Equipements = essais::EssaiNoyau;

TEST_F(Equipements, CodesSuivants) {
  struct Cas {
    Json elements;
    const char* attendu;
  };
  // The second list ends with a lower number, which shows that the maximum counts and not the last
  // record. The last case passes the four-digit width.
  const Cas cas[] = {
      {Json::array(), "EQP-0001"},
      {Json::parse(R"([{"code":"EQP-0009"}])"), "EQP-0010"},
      {Json::parse(R"([{"code":"EQP-0012"},{"code":"EQP-0003"}])"), "EQP-0013"},
      // No finite number: skipped. A non-object element counts for nothing.
      {Json::parse(R"([{"code":"EQP-abc"},{"code":"X-7"},5,{"nom":"sans code"}])"), "EQP-0001"},
      {Json::parse(R"([{"code":"EQP-9999"}])"), "EQP-10000"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(codeSuivantParPrefixe(c.elements, "EQP"), c.attendu) << c.elements.dump();
}

TEST_F(Equipements, InventaireEtMaintenances) {
  // The blanks around the name, category and assignment must be gone from the stored text checked
  // below, and the omitted state must have become "Disponible".
  EXPECT_EQ(reussir("equipements.enregistrer",
                    {{"equipement", equipement(" Aérateur à palettes ", "aération ",
                                               {{"affectation", " Bassin 2 "}})}})["message"],
            "Équipement enregistré.");
  reussir("equipements.enregistrer",
          {{"equipement", equipement("Motopompe", "pompage", {{"etat", "En panne"}})}});
  // Compared as text, so the order of the fields and the empty assignment are fixed as well as the
  // values.
  EXPECT_EQ(*texte(kCle),
            R"([{"code":"EQP-0001","nom":"Aérateur à palettes","categorie":"aération","etat":"Disponible",)"
            R"("affectation":"Bassin 2"},{"code":"EQP-0002","nom":"Motopompe","categorie":"pompage",)"
            R"("etat":"En panne","affectation":""}])");
  // Giving a code selects modification: the record keeps its place and its code.
  EXPECT_EQ(
      reussir("equipements.enregistrer",
              {{"code", "EQP-0002"},
               {"equipement", equipement("Motopompe 3 CV", "pompage", {{"etat", "En service"}})}})["message"],
      "Équipement modifié.");
  EXPECT_EQ(liste(kCle)[1]["nom"], "Motopompe 3 CV");
  EXPECT_EQ(liste(kCle)[1]["code"], "EQP-0002");

  // The maintenance code comes from the stored list, whatever the page last saw.
  ecrire(kCleMaintenances,
         Json::parse(R"([{"code":"MNT-0004","equipementCode":"EQP-0001","date":"2025-01-02",)"
                     R"("description":"Graissage","statut":"Terminée"}])"));
  // MNT-0004 is the highest stored code, so this one becomes MNT-0005 although it is the first
  // planned through the command.
  EXPECT_EQ(reussir("equipements.planifierMaintenance",
                    {{"maintenance", maintenance("EQP-0002", "2025-03-01", " Joint à changer ")}})["message"],
            "Maintenance enregistrée.");
  const Json stockees = liste(kCleMaintenances);
  // ASSERT, because the next check reads the second element.
  ASSERT_EQ(stockees.size(), 2u);
  EXPECT_EQ(versTexteJson(stockees[1]),
            R"({"code":"MNT-0005","equipementCode":"EQP-0002","date":"2025-03-01",)"
            R"("description":"Joint à changer","statut":"Prévue"})");

  const Json vue = reussir("equipements.lister");
  // The pump was changed from "En panne" to "En service", which leaves no breakdown. MNT-0004 is
  // finished, so MNT-0005 alone is open.
  EXPECT_EQ(vue["cartes"],
            Json::parse(R"({"total":2,"disponibles":1,"enService":1,"enPanne":0,"maintenancesOuvertes":1})"));
  // The history shows the new name, found through the code when the list is made.
  EXPECT_EQ(vue["maintenances"][1]["equipement"], "Motopompe 3 CV");
  EXPECT_EQ(vue["choixEquipements"][0]["libelle"], "EQP-0001 — Aérateur à palettes");
  // The stored assignment is empty; the dash exists in the displayed row.
  EXPECT_EQ(vue["equipements"][1]["affectation"], "—");

  auto codes = [&](const Json& arguments) {
    std::vector<std::string> resultat;
    // Kept in a variable because the loop below walks a part of it, which must outlive the loop.
    const Json reponse = reussir("equipements.lister", arguments);
    for (const Json& ligne : reponse["equipements"]) resultat.push_back(ligne["code"]);
    return resultat;
  };
  using Codes = std::vector<std::string>;
  // Found through the assignment "Bassin 2", whatever the case.
  EXPECT_EQ(codes({{"recherche", "BASSIN"}}), Codes{"EQP-0001"});
  // The text and the state must both match: the pump has this code and is now in service.
  EXPECT_EQ(codes({{"recherche", "eqp-0002"}, {"etat", "En service"}}), Codes{"EQP-0002"});
  EXPECT_EQ(codes({{"etat", "Hors service"}}), Codes{});
  // A trailing blank finds nothing unless a field holds it.
  EXPECT_EQ(codes({{"recherche", "bassin 2 "}}), Codes{});
  EXPECT_EQ(codes({{"recherche", "pompage "}}), Codes{"EQP-0002"});  // joined with the empty assignment
}

TEST_F(Equipements, ControlesDansLOrdre) {
  // Creates EQP-0001, which the later maintenance cases name so that their date, description or
  // status is the fault found.
  reussir("equipements.enregistrer", {{"equipement", equipement("Senne", "pêche")}});
  // Taken after the valid record, as the reference for the check that the refusals changed
  // nothing.
  const std::string avant = *texte(kCle);
  struct Cas {
    const char* commande;
    Json arguments;
    const char* message;
  };
  // The first case has both a blank name and an unknown state: its message shows that the name is
  // checked first. EQP-0042 was never created, so it tests an unknown code in both commands.
  const Cas cas[] = {
      {"equipements.enregistrer",
       {{"equipement", equipement(" ", "pêche", {{"etat", "Volé"}})}},
       "Renseignez le nom et la catégorie de l'équipement."},
      {"equipements.enregistrer",
       {{"equipement", equipement("Filet", "")}},
       "Renseignez le nom et la catégorie de l'équipement."},
      {"equipements.enregistrer",
       {{"equipement", equipement("Filet", "pêche", {{"etat", "Volé"}})}},
       "Choisissez l'état de l'équipement parmi les quatre proposés."},
      {"equipements.enregistrer",
       {{"code", "EQP-0042"}, {"equipement", equipement("Filet", "pêche")}},
       "Cet équipement n'existe plus : rien n'a été modifié."},
      {"equipements.planifierMaintenance",
       {{"maintenance", maintenance("EQP-0042", "2025-03-01", "x")}},
       "Choisissez un équipement, une date de maintenance et décrivez l'intervention."},
      {"equipements.planifierMaintenance",
       {{"maintenance", maintenance("EQP-0001", "", "x")}},
       "Choisissez un équipement, une date de maintenance et décrivez l'intervention."},
      {"equipements.planifierMaintenance",
       {{"maintenance", maintenance("EQP-0001", "2025-03-01", "  ")}},
       "Choisissez un équipement, une date de maintenance et décrivez l'intervention."},
      {"equipements.planifierMaintenance",
       {{"maintenance", maintenance("EQP-0001", "2025-03-01", "x", {{"statut", "Annulée"}})}},
       "Choisissez le statut de la maintenance parmi les trois proposés."},
  };
  for (const auto& c : cas)
    EXPECT_EQ(erreur(appeler(c.commande, c.arguments)), c.message) << c.arguments.dump();
  EXPECT_EQ(*texte(kCle), avant);
  // The maintenance list was never written, so its key must still be absent, not merely hold an
  // empty list.
  EXPECT_FALSE(texte(kCleMaintenances));
}

}  // namespace
}  // namespace nivoka
