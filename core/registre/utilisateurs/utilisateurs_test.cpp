/*
 * Runs the user commands through the test harness and compares both their replies and the list
 * they leave in storage. Records come from `creer`, which uses the real command, or from `ecrire`
 * when a test needs a stored state that the form cannot produce. The tests cover what an edit
 * keeps, the status button, the order of the refusals and the search.
 */
#include "registre/utilisateurs/utilisateurs.h"

#include "tests/outils/essai_noyau.h"

namespace nivoka {
namespace {

// Spelled out instead of taken from cleDe, so that a changed storage key makes these tests fail.
constexpr const char* kCle = "nivoka-pisci-utilisateurs-v1";

// `autres` is merged last, so it can add fields such as `role` or replace one of the three names.
Json fiche(const char* prenom, const char* nom, const char* identifiant, Json autres = Json::object()) {
  Json champs = {{"nom", nom}, {"prenom", prenom}, {"identifiant", identifiant}};
  champs.update(autres);
  return champs;
}

class Utilisateurs : public essais::EssaiNoyau {
 protected:
  // Returns the new user's id by reading position 0, which relies on the command inserting at the
  // head of the list.
  std::string creer(const char* prenom, const char* nom, const char* identifiant,
                    Json autres = Json::object()) {
    reussir("utilisateurs.enregistrer", {{"utilisateur", fiche(prenom, nom, identifiant, autres)}});
    return liste(kCle)[0]["id"].get<std::string>();
  }
  // Keeps the order of the rows, so the expected lists check order as well as membership.
  std::vector<std::string> identifiants(const Json& arguments) {
    std::vector<std::string> resultat;
    const Json reponse = reussir("utilisateurs.lister", arguments);
    for (const Json& ligne : reponse["utilisateurs"]) {
      resultat.push_back(ligne["identifiant"]);
    }
    return resultat;
  }
};

TEST_F(Utilisateurs, CreationModificationEtStatut) {
  creer(" Aïcha ", " Moussa", " amoussa ", {{"fonction", "Technicienne "}, {"role", "Administrateur"}});
  const Json stocke = liste(kCle)[0];
  // 36 characters is the length of a UUID written with its hyphens. The value is new on each run,
  // so the id is removed before the exact comparison; `createdAt` stays in it and needs the
  // harness to hold the clock still.
  EXPECT_EQ(stocke["id"].get<std::string>().size(), 36u);
  Json sansId = stocke;
  sansId.erase("id");
  // Names and identifier trimmed, the rest as typed; fields in stored order.
  EXPECT_EQ(
      versTexteJson(sansId),
      R"({"nom":"Moussa","prenom":"Aïcha","identifiant":"amoussa","fonction":"Technicienne ",)"
      R"("structure":"","role":"Administrateur","statut":"Actif","createdAt":"2025-03-04T09:15:02.123Z"})");
  const std::string id = stocke["id"];
  // The same identifier is kept on an edit; unknown fields and the status stay.
  ecrire(kCle, Json::array({[&] {
           Json avec = stocke;
           avec["ancien"] = 1;
           return avec;
         }()}));
  // "AMoussa" equals the stored "amoussa" once lower-cased, so this passes only because the
  // duplicate check skips the edited record. No `fonction` is sent, and `attendu` still expects
  // the old one.
  EXPECT_EQ(reussir("utilisateurs.enregistrer", {{"id", id},
                                                 {"utilisateur", fiche("Aïcha", "Moussa Diallo", "AMoussa",
                                                                       {{"role", "Comptable"}})}})["message"],
            "Utilisateur modifié.");
  Json attendu = stocke;
  attendu["nom"] = "Moussa Diallo";
  attendu["identifiant"] = "AMoussa";
  attendu["role"] = "Comptable";
  attendu["ancien"] = 1;
  EXPECT_EQ(liste(kCle)[0], attendu);

  // Suspending the only administrator is allowed: still counted among administrators, not active.
  creer("Issa", "Garba", "igarba", {{"role", "Administrateur"}});
  const std::string admin = liste(kCle)[0]["id"];
  EXPECT_EQ(reussir("utilisateurs.suspendre", {{"id", admin}})["message"], "Utilisateur suspendu.");
  // Two users: Moussa, now "Comptable", is the one active; Garba, suspended, is the one
  // administrator.
  EXPECT_EQ(reussir("utilisateurs.lister")["cartes"],
            Json::parse(R"({"total":2,"actifs":1,"administrateurs":1})"));
  EXPECT_EQ(liste(kCle)[0]["statut"], "Suspendu");
  reussir("utilisateurs.reactiver", {{"id", admin}});
  EXPECT_EQ(liste(kCle)[0]["statut"], "Actif");
}

// The core decides what each row's status button does: an active user is suspended, any other status
// (suspended, or a status an older version wrote) reactivated.
TEST_F(Utilisateurs, BoutonDeStatutSelonLeStatut) {
  // These records hold nothing but an id and a status, so the test also shows that a listing
  // accepts missing fields.
  ecrire(kCle, Json::parse(R"([{"id":"u1","statut":"Actif"},{"id":"u2","statut":"Suspendu"},
    {"id":"u3","statut":"Inconnu"}])"));
  const Json lignes = reussir("utilisateurs.lister", {{"statut", "Tous"}})["utilisateurs"];
  ASSERT_EQ(lignes.size(), 3u);
  EXPECT_EQ(lignes[0]["changementStatut"],
            Json::parse(R"({"commande":"utilisateurs.suspendre","libelle":"Suspendre"})"));
  // Rows 1 and 2 are "Suspendu" and "Inconnu"; both must offer reactivation.
  for (int i : {1, 2}) {
    EXPECT_EQ(lignes[i]["changementStatut"],
              Json::parse(R"({"commande":"utilisateurs.reactiver","libelle":"Réactiver"})"));
  }
}

TEST_F(Utilisateurs, ControlesDansLOrdre) {
  // This id lets a later case edit the first user into "IGARBA", which belongs to the second.
  const std::string id = creer("Aïcha", "Moussa", "Éric.K");
  creer("Issa", "Garba", "igarba");
  // The raw text is taken after both creations. Finding it equal at the end proves that no refused
  // call changed the list.
  const std::string avant = *texte(kCle);
  struct Cas {
    Json arguments;
    const char* message;
  };
  // Several cases carry two faults to show which check comes first. A blank first name with the
  // taken "éric.k" reports the missing field; a taken identifier with the role "Roi" reports the
  // duplicate. The case with the id "disparu" is otherwise valid, so it gets as far as the search
  // for the record.
  const Cas cas[] = {
      {{{"utilisateur", "x"}}, "La fiche de l'utilisateur est illisible."},
      {{{"utilisateur", fiche("   ", "Garba", "éric.k")}}, "Nom, prénom et identifiant sont obligatoires."},
      {{{"utilisateur", fiche("A", "B", " ")}}, "Nom, prénom et identifiant sont obligatoires."},
      {{{"utilisateur", {{"nom", "B"}, {"prenom", "A"}}}}, "Nom, prénom et identifiant sont obligatoires."},
      // Lower-cased the French way: É and é are one letter.
      {{{"utilisateur", fiche("A", "B", " éRIC.k ", {{"role", "Roi"}})}}, "Cet identifiant existe déjà."},
      {{{"id", id}, {"utilisateur", fiche("A", "B", "IGARBA")}}, "Cet identifiant existe déjà."},
      {{{"utilisateur", fiche("A", "B", "nouveau", {{"role", "Roi"}})}},
       "Choisissez un des six rôles administratifs."},
      {{{"utilisateur", fiche("A", "B", "nouveau", {{"role", "comptable"}})}},
       "Choisissez un des six rôles administratifs."},
      {{{"id", "disparu"}, {"utilisateur", fiche("A", "B", "nouveau")}},
       "Cet utilisateur n'existe plus : rien n'a été modifié."},
  };
  // The arguments are printed on failure because the cases have no names.
  for (const auto& c : cas) {
    EXPECT_EQ(erreur(appeler("utilisateurs.enregistrer", c.arguments)), c.message) << c.arguments.dump();
  }
  EXPECT_EQ(erreur(appeler("utilisateurs.suspendre", {{"id", "disparu"}})),
            "Cet utilisateur n'existe plus : rien n'a été modifié.");
  EXPECT_EQ(*texte(kCle), avant);
}

TEST_F(Utilisateurs, RechercheNonRogneeEtFiltre) {
  creer("Aïcha", "Moussa", "amoussa", {{"role", "Comptable"}, {"structure", "Coop Say"}});
  creer("Issa", "Garba", "igarba", {{"fonction", "Gardien"}});
  // Position 0 is "igarba", the last one created, which leaves one active and one suspended user
  // for the status filters.
  reussir("utilisateurs.suspendre", {{"id", liste(kCle)[0]["id"]}});
  using Ids = std::vector<std::string>;
  // The stored role is "Comptable": the search ignores case and covers the role.
  EXPECT_EQ(identifiants({{"recherche", "comptable"}}), Ids{"amoussa"});
  EXPECT_EQ(identifiants({{"recherche", "COOP SAY"}, {"statut", "Tous"}}), Ids{"amoussa"});
  // No role was given for this user, so the match comes from the default set at creation.
  EXPECT_EQ(identifiants({{"recherche", "agent de terrain"}}), Ids{"igarba"});
  // The query is not trimmed.
  EXPECT_EQ(identifiants({{"recherche", "gardien "}}), Ids{"igarba"});
  // A leading blank matches because other fields come before `fonction`; in the next case nothing
  // follows `role`.
  EXPECT_EQ(identifiants({{"recherche", " gardien"}}), Ids{"igarba"});
  EXPECT_EQ(identifiants({{"recherche", "comptable "}}), Ids{});  // the last field
  EXPECT_EQ(identifiants({{"statut", "Suspendu"}}), Ids{"igarba"});
  EXPECT_EQ(identifiants({{"statut", "Actif"}}), Ids{"amoussa"});
}

}  // namespace
}  // namespace nivoka
