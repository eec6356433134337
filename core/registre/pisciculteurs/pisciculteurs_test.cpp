/*
 * Drives the farmer commands by name and checks both their answers and the stored text. Most
 * records are made through creer, which saves and then reads the first element back; shapes the
 * form cannot produce are written straight to the store. The refusal tests take the stored text
 * beforehand and compare it in full afterwards, which shows that nothing was written.
 */
#include "registre/pisciculteurs/pisciculteurs.h"

#include "tests/outils/essai_noyau.h"

namespace nivoka {
namespace {

// Spelled out in full, so a change of storage key in the code makes these tests fail.
constexpr const char* kCle = "nivoka-pisci-pisciculteurs-v1";
constexpr const char* kCleFermes = "nivoka-pisci-fermes-v1";

// The extra fields are merged last, so they can add keys or replace the two names.
Json formulaire(const char* prenom, const char* nom, Json autres = Json::object()) {
  Json champs = {{"prenom", prenom}, {"nom", nom}};
  champs.update(autres);
  return champs;
}

class Pisciculteurs : public essais::EssaiNoyau {
 protected:
  // Index 0 is the new record only because a creation puts it at the front of the list.
  std::string creer(const char* prenom, const char* nom, Json autres = Json::object()) {
    reussir("pisciculteurs.enregistrer", {{"pisciculteur", formulaire(prenom, nom, autres)}});
    return liste(kCle)[0]["id"].get<std::string>();
  }
};

TEST_F(Pisciculteurs, CreationAvecLesValeursParDefautDuProfil) {
  reussir("structure.enregistrer",
          {{"structure", {{"nom", "Coop"}, {"region", "Tillabéri"}, {"commune", "Say"}}}});
  // The phone goes in as the number 90 and must be stored as the text "90". The blanks around the
  // names must stay.
  const Json reponse = reussir("pisciculteurs.enregistrer",
                               {{"pisciculteur", formulaire(" Aïcha", "Moussa ", {{"telephone", 90}})}});
  EXPECT_EQ(reponse["message"], "Pisciculteur enregistré");
  creer("Issa", "Garba");

  const Json stockes = liste(kCle);
  ASSERT_EQ(stockes.size(), 2u);
  EXPECT_EQ(stockes[0]["code"], "PIS-0002");  // newest first
  Json premier = stockes[1];
  // Only the length of the id is checked; it is then removed so that the rest can be compared as
  // one exact text.
  EXPECT_EQ(premier["id"].get<std::string>().size(), 36u);
  premier.erase("id");
  // Texts stored as typed, fields in stored order.
  EXPECT_EQ(
      versTexteJson(premier),
      R"({"nom":"Moussa ","prenom":" Aïcha","sexe":"Homme","categorieAge":"","telephone":"90",)"
      R"("region":"Tillabéri","commune":"Say","village":"","especePrincipale":"Tilapia","statut":"Actif",)"
      R"("code":"PIS-0001","createdAt":"2025-03-04T09:15:02.123Z"})");
}

TEST_F(Pisciculteurs, RefusSansRienEcrire) {
  // One record exists beforehand, so a refused call has a stored text it could damage and the edit
  // case has a real id.
  const std::string id = creer("Aïcha", "Moussa");
  const std::string avant = *texte(kCle);
  struct Cas {
    Json arguments;
    const char* message;
  };
  const Cas cas[] = {
      {{{"pisciculteur", "Aïcha"}}, "La fiche du pisciculteur est illisible."},
      {{{"pisciculteur", formulaire("", "Moussa")}}, "Le prénom du pisciculteur est obligatoire."},
      {{{"pisciculteur", formulaire("Aïcha", "  ")}}, "Le nom du pisciculteur est obligatoire."},
      {{{"pisciculteur", {{"nom", "Moussa"}}}}, "Le prénom du pisciculteur est obligatoire."},
      {{{"id", "disparu"}, {"pisciculteur", formulaire("A", "B")}},
       "Ce pisciculteur n'existe plus : rien n'a été modifié."},
      {{{"id", id}, {"pisciculteur", formulaire("Aïcha", "")}}, "Le nom du pisciculteur est obligatoire."},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(erreur(appeler("pisciculteurs.enregistrer", c.arguments)), c.message) << c.arguments.dump();
  }
  EXPECT_EQ(erreur(appeler("pisciculteurs.supprimer", {{"id", "disparu"}})),
            "Ce pisciculteur n'existe plus : rien n'a été modifié.");
  // One comparison after the seven refused calls covers them all.
  EXPECT_EQ(*texte(kCle), avant);
}

TEST_F(Pisciculteurs, ModificationGardeLesChampsInconnus) {
  // Here the id and the code come before the status, unlike in a created record. The edit must
  // keep this order as well as the unknown key.
  ecrire(kCle, Json::parse(R"([{"nom":"Moussa","prenom":"Aïcha","id":"p1","code":"PIS-0001",
    "createdAt":"2024-01-01T00:00:00.000Z","ancienChamp":{"x":1},"statut":"Actif"}])"));
  // PIS-9999 must be ignored, as the code is not a form field. Fields absent from both the record
  // and the form, such as the region, must not appear after the edit.
  const Json reponse = reussir("pisciculteurs.enregistrer",
                               {{"id", "p1"},
                                {"pisciculteur", formulaire("Aïcha", "Moussa Diallo",
                                                            {{"statut", "Inactif"}, {"code", "PIS-9999"}})}});
  EXPECT_EQ(reponse["message"], "Pisciculteur modifié");
  EXPECT_EQ(*texte(kCle),
            R"([{"nom":"Moussa Diallo","prenom":"Aïcha","id":"p1","code":"PIS-0001",)"
            R"("createdAt":"2024-01-01T00:00:00.000Z","ancienChamp":{"x":1},"statut":"Inactif"}])");
}

TEST_F(Pisciculteurs, SuppressionRefuseeTantQuUneFermeEstRattachee) {
  const std::string id = creer("Aïcha", "Moussa");
  // The farm is inactive and must block the deletion all the same.
  ecrire(kCleFermes,
         Json::array({{{"id", "f1"}, {"nom", "Say"}, {"pisciculteurId", id}, {"statut", "Inactif"}}}));
  EXPECT_EQ(erreur(appeler("pisciculteurs.supprimer", {{"id", id}})),
            "Suppression refusée : 1 ferme(s) rattachée(s) à ce pisciculteur");
  EXPECT_EQ(liste(kCle).size(), 1u);

  // An unreadable farm list must not pass for an empty one.
  ecrireTexte(kCleFermes, "pas du JSON");
  EXPECT_EQ(erreur(appeler("pisciculteurs.supprimer", {{"id", id}})),
            "Suppression refusée : la liste enregistrée des fermes est illisible.");

  ecrire(kCleFermes, Json::array());
  EXPECT_EQ(reussir("pisciculteurs.supprimer", {{"id", id}})["message"], "Pisciculteur supprimé");
  EXPECT_EQ(liste(kCle), Json::array());
}

TEST_F(Pisciculteurs, CodeDuDernierSupprimeReprisMaisPasLesTrous) {
  // Gives PIS-0001 to PIS-0007, newest first: index 0 holds number 7 and index 3 holds number 4.
  for (int i = 0; i < 7; ++i) creer("P", std::to_string(i).c_str());
  EXPECT_EQ(liste(kCle)[0]["code"], "PIS-0007");
  // Removes the highest code. The next one is the highest left plus one, 6 + 1, so number 7 comes
  // back.
  reussir("pisciculteurs.supprimer", {{"id", liste(kCle)[0]["id"]}});
  creer("Nouveau", "A");
  EXPECT_EQ(liste(kCle)[0]["code"], "PIS-0007");
  reussir("pisciculteurs.supprimer", {{"id", liste(kCle)[3]["id"]}});  // PIS-0004
  // Number 4 is now free, but the highest left is 7, so the new code is 8 and the gap stays.
  creer("Nouveau", "B");
  EXPECT_EQ(liste(kCle)[0]["code"], "PIS-0008");
}

TEST_F(Pisciculteurs, ListeCartesRechercheEtFiltre) {
  ecrire("nivoka-pisci-structure", {{"nom", "Coop"}, {"region", "Dosso"}, {"commune", "Gaya"}});
  creer("Aïcha", "Moussa", {{"sexe", "Femme"}, {"region", "Tillabéri "}, {"commune", "Say"}});
  creer("Issa", "Garba", {{"region", "Tillabéri"}, {"statut", "Inactif"}, {"telephone", "90 11 22 33"}});
  // An empty region that is sent counts as a value and stays empty, while the commune, which is
  // not sent, takes "Gaya" from the profile.
  creer("Éric", "Kaboré", {{"region", ""}, {"village", "Kollo"}});
  creer("Zara", "Ali", {{"region", "tillabéri"}});

  const Json tout = reussir("pisciculteurs.lister");
  // Issa is the one inactive farmer, hence 3. "Tillabéri " and "Tillabéri" make one region,
  // "tillabéri" a second, and Éric's empty one none.
  EXPECT_EQ(tout["cartes"], Json::parse(R"({"total":4,"actifs":3,"femmes":1,"regions":2})"));
  EXPECT_EQ(tout["nombreTotal"], 4);
  EXPECT_EQ(tout["modele"]["region"], "Dosso");
  EXPECT_EQ(tout["modele"]["commune"], "Gaya");
  EXPECT_EQ(tout["avertissement"], nullptr);
  // Newest first, so the first of the four farmers created sits at index 3.
  const Json& aicha = tout["pisciculteurs"][3];
  EXPECT_EQ(aicha["initiales"], "AM");
  EXPECT_EQ(aicha["nomComplet"], "Aïcha Moussa");
  EXPECT_EQ(aicha["contact"], "—");
  // The empty village leaves no separator behind, and the region keeps the blank it was typed
  // with.
  EXPECT_EQ(aicha["localisation"], "Say, Tillabéri ");
  // A two-byte first letter must come out whole.
  EXPECT_EQ(tout["pisciculteurs"][1]["initiales"], "ÉK");
  EXPECT_EQ(tout["pisciculteurs"][1]["localisation"], "Kollo, Gaya");

  auto codes = [&](const Json& arguments) {
    std::vector<std::string> resultat;
    const Json reponse = reussir("pisciculteurs.lister", arguments);
    for (const Json& ligne : reponse["pisciculteurs"]) resultat.push_back(ligne["code"]);
    return resultat;
  };
  using Codes = std::vector<std::string>;
  // Blanks around the query are ignored, and É matches in either case.
  EXPECT_EQ(codes({{"recherche", "  ÉRIC "}}), Codes{"PIS-0003"});
  EXPECT_EQ(codes({{"recherche", "90 11"}}), Codes{"PIS-0002"});
  // The search ignores case, unlike the region counter. It also finds Issa, PIS-0002, whom the
  // status filter then drops.
  EXPECT_EQ(codes({{"recherche", "tillabéri"}, {"statut", "Actif"}}), (Codes{"PIS-0004", "PIS-0001"}));
  EXPECT_EQ(codes({{"statut", "Inactif"}}), Codes{"PIS-0002"});
  EXPECT_EQ(codes({{"recherche", "pis-0001"}, {"statut", "Tous"}}), Codes{"PIS-0001"});
}

TEST_F(Pisciculteurs, EcritureRefuseeNeChangeRien) {
  creer("Aïcha", "Moussa");
  const std::string avant = *texte(kCle);
  // Comes after the creation, which needs a write that works.
  refuserEcritures(kCle);
  EXPECT_EQ(erreur(appeler("pisciculteurs.enregistrer", {{"pisciculteur", formulaire("Issa", "Garba")}})),
            "L'enregistrement a échoué : rien n'a été enregistré.");
  EXPECT_EQ(erreur(appeler("pisciculteurs.supprimer", {{"id", liste(kCle)[0]["id"]}})),
            "L'enregistrement a échoué : rien n'a été enregistré.");
  EXPECT_EQ(*texte(kCle), avant);
}

TEST_F(Pisciculteurs, ListeIllisibleJamaisEcrasee) {
  // Valid JSON, but an object where a list is expected, so it counts as unreadable.
  ecrireTexte(kCle, R"({"pas":"une liste"})");
  EXPECT_EQ(reussir("pisciculteurs.lister")["avertissement"],
            "La liste enregistrée des pisciculteurs est illisible : elle n'est pas modifiée.");
  EXPECT_EQ(erreur(appeler("pisciculteurs.enregistrer", {{"pisciculteur", formulaire("Issa", "Garba")}})),
            "La liste enregistrée des pisciculteurs est illisible : elle n'est pas modifiée.");
  EXPECT_EQ(*texte(kCle), R"({"pas":"une liste"})");
}

TEST_F(Pisciculteurs, ElementsSansIdentifiantGardesALEcriture) {
  // One element has no id and the other a numeric one. Both must survive a write, though neither
  // is listed: three elements are stored and the total is 1.
  ecrireTexte(kCle, R"([{"nom":"Sans id"},{"id":7,"nom":"Id numérique"}])");
  creer("Issa", "Garba");
  const Json stockes = liste(kCle);
  ASSERT_EQ(stockes.size(), 3u);
  EXPECT_EQ(stockes[1], Json::parse(R"({"nom":"Sans id"})"));
  EXPECT_EQ(reussir("pisciculteurs.lister")["nombreTotal"], 1);
}

}  // namespace
}  // namespace nivoka
