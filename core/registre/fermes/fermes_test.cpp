/*
 * Drives the farm commands by name and compares both their replies and the JSON text left in
 * storage. The fixture stores two farmers first, because a farm is refused unless its farmer
 * exists. Tests then go through two doors: they save farms with the command itself, or write raw
 * lists under the storage keys to set up records the form could not produce. Ponds, batches,
 * broodstock, health events and sales are written as raw lists too, since the farm commands read
 * those collections to count fish and to guard deletion.
 */
#include "registre/fermes/fermes.h"

#include "tests/outils/essai_noyau.h"

namespace nivoka {
namespace {

constexpr const char* kCle = "nivoka-pisci-fermes-v1";

class Fermes : public essais::EssaiNoyau {
 protected:
  void SetUp() override {
    // p2 is stored ahead of p1 on purpose: the order tells "first stored" apart from "lowest code"
    // when the form's default farmer is checked.
    ecrire("nivoka-pisci-pisciculteurs-v1", Json::parse(R"([
      {"nom":"Moussa","prenom":"Aïcha","id":"p2","code":"PIS-0002"},
      {"nom":"Garba","prenom":"Issa","id":"p1","code":"PIS-0001"}])"));
  }

  // A form that passes every check as it stands: name, existing farmer p1, surface "1". Fields in
  // autres replace these or are added, so each case spells out just what it changes.
  Json ferme(const char* nom, Json autres = Json::object()) {
    Json champs = {{"nom", nom}, {"pisciculteurId", "p1"}, {"superficie", "1"}};
    champs.update(autres);
    return champs;
  }

  // Reads the id back from index 0, which holds the new farm because a creation is inserted at the
  // front of the list.
  std::string creer(const char* nom, Json autres = Json::object()) {
    reussir("fermes.enregistrer", {{"ferme", ferme(nom, std::move(autres))}});
    return liste(kCle)[0]["id"].get<std::string>();
  }
};

TEST_F(Fermes, CreationSurfaceConvertieEtChampsDansLOrdre) {
  // The form sent below carries no region or commune, so the values expected in the stored farm
  // can come only from this profile.
  ecrire("nivoka-pisci-structure", {{"nom", "Coop"}, {"region", "Tillabéri"}, {"commune", "Say"}});
  EXPECT_EQ(
      reussir("fermes.enregistrer", {{"ferme", ferme("Ferme de Say", {{"superficie", ""}})}})["message"],
      "Ferme enregistrée");
  Json stockee = liste(kCle)[0];
  // The id is generated for each creation, so it is taken out before the exact text comparison;
  // everything else, key order included, must match.
  stockee.erase("id");
  EXPECT_EQ(
      versTexteJson(stockee),
      R"({"nom":"Ferme de Say","pisciculteurId":"p1","type":"Individuelle","systeme":"Semi-intensif",)"
      R"("sourceEau":"Forage / puits","region":"Tillabéri","departement":"","commune":"Say","village":"",)"
      R"("superficie":0,"orientation":"Grossissement","statut":"Actif","code":"FRM-0001",)"
      R"("createdAt":"2025-03-04T09:15:02.123Z"})");

  struct Cas {
    Json saisie;
    double attendu;
  };
  // Covers decimal comma and point, a JSON number, blank and null (both stored as 0), and 100000,
  // the highest surface accepted. Comparing with a double works whether the JSON holds 3 or 3.0.
  const Cas cas[] = {{"12,5", 12.5}, {"0.25", 0.25}, {3, 3}, {" ", 0}, {nullptr, 0}, {"100000", 100000}};
  for (const auto& c : cas) {
    reussir("fermes.enregistrer", {{"ferme", ferme("F", {{"superficie", c.saisie}})}});
    EXPECT_EQ(liste(kCle)[0]["superficie"], c.attendu) << c.saisie.dump();
  }
  // One farm from the first check plus six from the table makes seven creations, hence FRM-0007.
  EXPECT_EQ(liste(kCle)[0]["code"], "FRM-0007");
}

TEST_F(Fermes, RefusDansLOrdreSansRienEcrire) {
  const std::string id = creer("Ferme de Say");
  // One valid farm is stored first so that a stray write by a refused command would show as a
  // change in this text.
  const std::string avant = *texte(kCle);
  struct Cas {
    Json arguments;
    const char* message;
  };
  // Several rows hold more than one mistake to pin which check speaks first. A blank name with no
  // farmer reports the name; no farmer with surface "-1" reports the farmer. The last row shows
  // that editing an existing farm goes through the same form checks as a creation.
  const Cas cas[] = {
      {{{"ferme", nullptr}}, "La fiche de la ferme est illisible."},
      {{{"ferme", ferme(" ", {{"pisciculteurId", ""}})}}, "Le nom de la ferme est obligatoire."},
      {{{"ferme", ferme("F", {{"pisciculteurId", ""}, {"superficie", "-1"}})}},
       "Le pisciculteur responsable est obligatoire."},
      {{{"ferme", ferme("F", {{"pisciculteurId", "p9"}})}},
       "Le pisciculteur responsable n'existe plus : choisissez-en un autre."},
      {{{"ferme", ferme("F", {{"superficie", "-0,5"}})}},
       "La surface totale du site ne peut pas être négative."},
      // What the page sends is the text as typed: a word is refused, never stored as 0.
      {{{"ferme", ferme("F", {{"superficie", "abc"}})}}, "Surface totale du site invalide (en hectares)."},
      {{{"ferme", ferme("F", {{"superficie", "7abc"}})}}, "Surface totale du site invalide (en hectares)."},
      {{{"ferme", ferme("F", {{"superficie", "1e308"}})}},
       "Surface totale du site : valeur trop élevée (100\u202F000 ha au plus)."},
      {{{"id", "disparue"}, {"ferme", ferme("F")}}, "Cette ferme n'existe plus : rien n'a été modifié."},
      {{{"id", id}, {"ferme", ferme("")}}, "Le nom de la ferme est obligatoire."},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(erreur(appeler("fermes.enregistrer", c.arguments)), c.message) << c.arguments.dump();
  }
  EXPECT_EQ(*texte(kCle), avant);
}

TEST_F(Fermes, ModificationGardeLesChampsInconnus) {
  // The stored farm holds a field the form does not have, coordonnees, and lacks several the form
  // does have, such as type and region.
  ecrire(kCle, Json::parse(R"([{"nom":"Say","pisciculteurId":"p1","id":"f1","code":"FRM-0001",
    "createdAt":"2024-01-01T00:00:00.000Z","superficie":2,"coordonnees":[13.1,2.1]}])"));
  const Json reponse =
      reussir("fermes.enregistrer",
              {{"id", "f1"}, {"ferme", ferme("Say Nord", {{"pisciculteurId", "p2"}, {"superficie", ""}})}});
  EXPECT_EQ(reponse["message"], "Ferme modifiée");
  // Keys stay at their stored positions, and id, code and createdAt are untouched. The empty
  // surface replaces 2 with 0. Type and region are not filled in, because defaults are laid down
  // on creation only.
  EXPECT_EQ(*texte(kCle),
            R"([{"nom":"Say Nord","pisciculteurId":"p2","id":"f1","code":"FRM-0001",)"
            R"("createdAt":"2024-01-01T00:00:00.000Z","superficie":0,"coordonnees":[13.1,2.1]}])");
}

TEST_F(Fermes, SuppressionRefuseeTantQueDesEnregistrementsPointentVersElle) {
  const std::string id = creer("Ferme de Say", {{"statut", "Inactif"}});
  // Farm and batch are both finished business, inactive and harvested, yet the batch still blocks
  // the deletion: the link counts, not the status.
  ecrire("nivoka-pisci-lots-v1", Json::array({{{"id", "l1"}, {"fermeId", id}, {"statut", "Récolté"}}}));
  EXPECT_EQ(erreur(appeler("fermes.supprimer", {{"id", id}})),
            "Suppression refusée : 0 bassin(s), 1 lot(s) et 0 géniteur(s) rattachés");

  // Three ponds are stored but b3 names no farm, so the refusal counts two.
  ecrire("nivoka-pisci-bassins-v1",
         Json::array({{{"id", "b1"}, {"fermeId", id}}, {{"id", "b2"}, {"fermeId", id}}, {{"id", "b3"}}}));
  ecrire("nivoka-pisci-geniteurs-v1", Json::array({{{"id", "g1"}, {"fermeId", id}}}));
  EXPECT_EQ(erreur(appeler("fermes.supprimer", {{"id", id}})),
            "Suppression refusée : 2 bassin(s), 1 lot(s) et 1 géniteur(s) rattachés");

  // 7 is valid JSON but not a list. Links that cannot be counted must refuse the deletion rather
  // than pass for zero.
  ecrireTexte("nivoka-pisci-geniteurs-v1", "7");
  EXPECT_EQ(erreur(appeler("fermes.supprimer", {{"id", id}})),
            "Suppression refusée : la liste enregistrée des géniteurs est illisible.");
  EXPECT_EQ(liste(kCle).size(), 1u);

  // Once all three lists are empty, the same call goes through, which shows that nothing but the
  // links was holding it back.
  for (const char* cle : {"nivoka-pisci-lots-v1", "nivoka-pisci-bassins-v1", "nivoka-pisci-geniteurs-v1"}) {
    ecrire(cle, Json::array());
  }
  EXPECT_EQ(reussir("fermes.supprimer", {{"id", id}})["message"], "Ferme supprimée");
  EXPECT_EQ(liste(kCle), Json::array());
  EXPECT_EQ(liste("nivoka-pisci-pisciculteurs-v1").size(), 2u);  // the farmer remains
}

TEST_F(Fermes, ListeAvecPoissonsBassinsEtRecherche) {
  // Three farms chosen for their gaps: f3 names a farmer who does not exist and has a surface that
  // is not a number, f1 is complete, f2 has no farmer and no place.
  ecrire(kCle, Json::parse(R"([
    {"nom":"Sans lien","pisciculteurId":"perdu","id":"f3","code":"FRM-0003","commune":"Gaya","superficie":"x",
     "statut":"Inactif"},
    {"nom":"Ferme piscicole de Say","pisciculteurId":"p1","id":"f1","code":"FRM-0001","type":"Familiale",
     "systeme":"Intensif","sourceEau":"Fleuve","village":"Kirtachi","commune":"Say","departement":"Say",
     "region":"Tillabéri","superficie":1234.5,"orientation":"Mixte écloserie-grossissement","statut":"Actif"},
    {"nom":"Kollo","pisciculteurId":"","id":"f2","code":"FRM-0002","systeme":"Extensif","superficie":2,
     "statut":"Actif"}])"));
  // l2 holds its starting number as the text "500", which must count like a number.
  ecrire("nivoka-pisci-lots-v1", Json::parse(R"([
    {"id":"l1","fermeId":"f1","statut":"En cours","nombreInitial":1000},
    {"id":"l2","fermeId":"f1","statut":"En cours","nombreInitial":"500"},
    {"id":"l3","fermeId":"f1","statut":"Récolté","nombreInitial":800}])"));
  // Takes 50 dead fish off l1: 1000 - 50 = 950.
  ecrire("nivoka-pisci-sante-v1",
         Json::parse(R"([{"id":"s1","statut":"Réalisé","cible":"Lot","lotId":"l1","nbMorts":50}])"));
  // Takes 100 fish sold alive off l2: 500 - 100 = 400.
  ecrire("nivoka-pisci-ventes-v1",
         Json::parse(R"([{"nature":"Poissons vivants","lotId":"l2","quantite":100}])"));
  ecrire("nivoka-pisci-bassins-v1",
         Json::parse(R"([{"id":"b1","fermeId":"f1"},{"id":"b2","fermeId":"f2"}])"));

  const Json tout = reussir("fermes.lister");
  // The surface total is 1234.5 + 2, the unreadable "x" adding 0; the inactive farm is in the
  // total of 3 but not in actifs.
  EXPECT_EQ(tout["cartes"], Json::parse(R"({"total":3,"actifs":2,"surfaceTotale":1236.5,"rattaches":2})"));
  EXPECT_EQ(tout["nombreTotal"], 3);
  EXPECT_EQ(tout["nombrePisciculteurs"], 2);
  // The form asks for its farmers when it opens.
  const Json formulaire = reussir("fermes.choix");
  EXPECT_EQ(formulaire["modele"]["pisciculteurId"], "p2");  // the most recent farmer
  EXPECT_EQ(formulaire["choix"]["pisciculteurId"][0],
            Json::parse(R"({"valeur":"","libelle":"Sélectionner un pisciculteur"})"));
  EXPECT_EQ(formulaire["choix"]["pisciculteurId"][2],
            Json::parse(R"({"valeur":"p1","libelle":"PIS-0001 · Issa Garba"})"));

  // Rows come in stored order, not by code, so f1 is at index 1 although its code is the lowest.
  const Json& say = tout["fermes"][1];
  EXPECT_EQ(say["pisciculteur"], "Issa Garba");
  EXPECT_EQ(say["lieu"], "Kirtachi");
  EXPECT_EQ(say["systemeEau"], "Intensif · Fleuve");
  EXPECT_EQ(say["localisation"], "Kirtachi, Say, Say, Tillabéri");
  EXPECT_EQ(say["poissons"], 1350);  // 950 + 400; the harvested batch counts none
  EXPECT_EQ(say["bassins"], 1);
  // The form gets the surface as text with a decimal comma, a spelling the save command reads
  // back.
  EXPECT_EQ(say["formulaire"]["superficie"], "1234,5");
  const Json& sansLien = tout["fermes"][0];
  EXPECT_EQ(sansLien["pisciculteur"], "Non rattaché");
  EXPECT_EQ(sansLien["lieu"], "Gaya");
  EXPECT_EQ(sansLien["superficie"], 0);
  EXPECT_EQ(sansLien["localisation"], "Gaya");
  const Json& kollo = tout["fermes"][2];
  EXPECT_EQ(kollo["pisciculteur"], "Non rattaché");
  // With neither village nor commune, the short place falls back to a phrase, while the full
  // location shows a dash.
  EXPECT_EQ(kollo["lieu"], "Localisation à préciser");
  EXPECT_EQ(kollo["localisation"], "—");
  EXPECT_EQ(kollo["systemeEau"], "Extensif");
  EXPECT_EQ(kollo["poissons"], 0);
  EXPECT_EQ(kollo["bassins"], 1);

  auto codes = [&](const Json& arguments) {
    std::vector<std::string> resultat;
    // The reply is kept in a local so that the rows the loop walks outlive the call that produced
    // them.
    const Json reponse = reussir("fermes.lister", arguments);
    for (const Json& ligne : reponse["fermes"]) resultat.push_back(ligne["code"]);
    return resultat;
  };
  using Codes = std::vector<std::string>;
  EXPECT_EQ(codes({{"recherche", "say"}}), Codes{"FRM-0001"});
  // Neither "issa" nor "garba" appears in the farm itself: the search also looks at the linked
  // farmer's names.
  EXPECT_EQ(codes({{"recherche", "issa"}}), Codes{"FRM-0001"});
  EXPECT_EQ(codes({{"recherche", "garba"}}), Codes{"FRM-0001"});
  // The outer parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(codes({{"statut", "Actif"}}), (Codes{"FRM-0001", "FRM-0002"}));
  // Search and status must both hold: the farm in Gaya is inactive, so nothing is left.
  EXPECT_EQ(codes({{"recherche", "gaya"}, {"statut", "Actif"}}), Codes{});
}

TEST_F(Fermes, EcritureRefuseeNeChangeRien) {
  refuserEcritures(kCle);
  EXPECT_EQ(erreur(appeler("fermes.enregistrer", {{"ferme", ferme("Say")}})),
            "L'enregistrement a échoué : rien n'a été enregistré.");
  // No text existed under the key before, so a failed creation must leave it absent, not holding
  // an empty list.
  EXPECT_FALSE(texte(kCle));
}

// A batch counts on the farm of the pond it is in, whatever farm it names: for the deletion guard and for
// the fish.
TEST_F(Fermes, LeLotCompteSurLaFermeDeSonBassin) {
  ecrire(kCle, Json::parse(R"([{"nom":"Say","id":"f1","code":"FRM-0001","pisciculteurId":"p1"},
    {"nom":"Gaya","id":"f2","code":"FRM-0002","pisciculteurId":"p1"}])"));
  ecrire("nivoka-pisci-bassins-v1", Json::parse(R"([{"id":"b2","nom":"Bac","fermeId":"f2"}])"));
  // The batch names f1 but sits in pond b2, which belongs to f2. All 700 fish must therefore show
  // on f2 and none on f1.
  ecrire(
      "nivoka-pisci-lots-v1",
      Json::parse(R"([{"id":"l1","fermeId":"f1","bassinId":"b2","statut":"En cours","nombreInitial":700}])"));
  const Json fermes = reussir("fermes.lister")["fermes"];
  ASSERT_EQ(fermes.size(), 2u);
  for (const Json& ferme : fermes) {
    EXPECT_EQ(ferme["poissons"], ferme["id"] == "f2" ? 700 : 0) << ferme.dump();
  }
  EXPECT_EQ(erreur(appeler("fermes.supprimer", {{"id", "f2"}})),
            "Suppression refusée : 1 bassin(s), 1 lot(s) et 0 géniteur(s) rattachés");
  // f1 can go although l1 still names it in fermeId, because the pond decides.
  EXPECT_EQ(reussir("fermes.supprimer", {{"id", "f1"}})["message"], "Ferme supprimée");
}

}  // namespace
}  // namespace nivoka
