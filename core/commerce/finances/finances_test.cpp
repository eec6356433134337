/*
 * Tests the cash book at two levels: the finances.* commands as a screen calls them, and
 * ajouterEcritureFinance as another module calls it. Most tests write the stored list as raw text,
 * run a command, then read the list back, so they check what is kept as well as what is answered.
 * Refusals are checked twice over, by their exact message and by a stored text that has not moved.
 * Dates and codes can be compared literally because the fixture's clock is fixed and each test
 * seeds its own codes.
 */
#include "commerce/finances/finances.h"

#include "api/table_commandes.h"
#include "commerce/essai_commerce.h"

namespace nivoka {
namespace {

using essais::EssaiCommerce;

// The storage key is spelled out rather than taken from cleDe, so a renamed key, which would leave
// existing books behind, makes these tests fail.
constexpr const char* kFinances = "nivoka-pisci-finances-v1";

// The amount is Json so that a case can send it as typed text, "12,5" or "12abc" included. The
// default date is the day of the fixture's clock.
Json saisie(const std::string& type, const std::string& libelle, const Json& montant,
            const std::string& date = "2025-03-04") {
  return {{"type", type},       {"dateOperation", date},     {"libelle", libelle}, {"categorie", "Aliment"},
          {"montant", montant}, {"modePaiement", "Espèces"}, {"observations", ""}};
}

class Finances : public EssaiCommerce {
 protected:
  // Creates through the command and answers the entry as stored. EXPECT is used because ASSERT
  // only works in functions returning void.
  Json creer(const Json& operation) {
    Json reponse = appeler("finances.enregistrer", {{"operation", operation}});
    EXPECT_EQ(reponse["ok"], true) << reponse.dump();
    return reponse["operation"];
  }
};

TEST_F(Finances, CreationEnTeteAvecSonCode) {
  // FIN-0009 makes the next code FIN-0010; the second element has no id, to show that an insertion
  // keeps what it cannot identify.
  ecrireTexte(kFinances, R"([{"id":"x","code":"FIN-0009","type":"Recette","montant":5},{"sansId":true}])");
  const Json reponse =
      appeler("finances.enregistrer", {{"operation", saisie("Dépense", " Carburant ", "12500")}});
  ASSERT_EQ(reponse["message"], "Opération financière enregistrée") << reponse.dump();
  const Json liste = this->liste(kFinances);
  ASSERT_EQ(liste.size(), 3u);
  // Compared as text because the order of the keys matters too: montant sits between categorie and
  // modePaiement, and id, code and createdAt come last. The label keeps its outer spaces, which
  // are only ignored when testing for a blank, and "12500" has become a number. The id is spliced
  // in since it is new on each run.
  EXPECT_EQ(versTexteJson(liste[0]),
            R"({"type":"Dépense","dateOperation":"2025-03-04","libelle":" Carburant ","categorie":"Aliment",)"
            R"("montant":12500,"modePaiement":"Espèces","observations":"","id":")" +
                liste[0]["id"].get<std::string>() +
                R"(","code":"FIN-0010","createdAt":"2025-03-04T09:15:02.123Z"})");
  EXPECT_EQ(liste[2], Json::parse(R"({"sansId":true})"));  // an element without id is kept
}

TEST_F(Finances, RegistreIllisibleJamaisEcraseEtSignale) {
  EXPECT_TRUE(appeler("finances.lire")["avertissement"].is_null());
  // Damage is tried in two forms, the whole text or a single row: one bad row is enough to block
  // writing.
  for (Illisible forme : {Illisible::Texte, Illisible::Ligne}) {
    SCOPED_TRACE(forme == Illisible::Texte ? "texte illisible" : "une ligne illisible");
    ecrireIllisible(kFinances, forme);
    // Read after the damage is done, so the comparison below proves that the refused creation did
    // not repair or replace the list.
    const auto avant = texte(kFinances);
    EXPECT_EQ(erreur(appeler("finances.enregistrer", {{"operation", saisie("Dépense", "Carburant", "100")}})),
              "Le registre des finances enregistré est illisible : rien n'a été enregistré.");
    EXPECT_EQ(texte(kFinances), avant);
    EXPECT_EQ(
        appeler("finances.lire")["avertissement"],
        "Le registre des finances enregistré est illisible : il est conservé tel quel et ne peut pas être "
        "modifié.");
  }
}

TEST_F(Finances, ModificationGardeIdentiteEtChampsInconnus) {
  const Json cree = creer(saisie("Dépense", "Salaire", "30000"));
  // Adds "piece", a field the form does not know, directly in the store; the edit must leave it
  // alone.
  Json stocke = liste(kFinances);
  stocke[0]["piece"] = "reçu 12";
  ecrireTexte(kFinances, versTexteJson(stocke));
  // The type, label and amount all change, so the checks below can tell replaced fields from kept
  // ones.
  const Json reponse = appeler("finances.enregistrer",
                               {{"id", cree["id"]}, {"operation", saisie("Recette", "Vente", "45000")}});
  ASSERT_EQ(reponse["message"], "Opération financière modifiée") << reponse.dump();
  const Json modifie = liste(kFinances)[0];
  EXPECT_EQ(modifie["id"], cree["id"]);
  EXPECT_EQ(modifie["code"], "FIN-0001");
  EXPECT_EQ(modifie["createdAt"], cree["createdAt"]);
  EXPECT_EQ(modifie["type"], "Recette");
  EXPECT_EQ(modifie["montant"], 45000);
  EXPECT_EQ(modifie["piece"], "reçu 12");

  // Removing the last entry leaves an empty list, not a missing key.
  EXPECT_EQ(appeler("finances.supprimer", {{"id", cree["id"]}})["message"], "Opération financière supprimée");
  EXPECT_EQ(texte(kFinances), "[]");
}

TEST_F(Finances, RefusDeSaisie) {
  // Starts from a known "[]" so that each case can show that nothing was added.
  ecrireTexte(kFinances, "[]");
  struct Cas {
    const char* nom;
    Json operation;
    const char* message;
  };
  // Each case breaks one rule and keeps the other fields valid, so its message points to a single
  // check. 1e13 is a whole number and fails only on the bound of 10¹²; 2101-01-01 exists in the
  // calendar and is refused all the same.
  const Cas cas[] = {
      {"libellé blanc", saisie("Dépense", "   ", "100"), "Libellé et montant positif obligatoires"},
      {"montant 0", saisie("Dépense", "Sel", "0"), "Libellé et montant positif obligatoires"},
      {"montant négatif", saisie("Dépense", "Sel", "-5"), "Libellé et montant positif obligatoires"},
      {"montant illisible", saisie("Dépense", "Sel", "12abc"), "Libellé et montant positif obligatoires"},
      {"montant vide", saisie("Dépense", "Sel", ""), "Libellé et montant positif obligatoires"},
      {"montant non entier", saisie("Dépense", "Sel", "12,5"),
       "Le montant doit être un nombre entier de FCFA."},
      {"type inconnu", saisie("Autre", "Sel", "100"), "Type d’opération invalide"},
      {"montant démesuré", saisie("Dépense", "Sel", "1e13"),
       "Montant : valeur trop élevée (10¹² FCFA au plus)."},
      {"date mal écrite", saisie("Dépense", "Sel", "100", "4.3.2025"), "Date de l’opération invalide"},
      {"30 février", saisie("Dépense", "Sel", "100", "2024-02-30"), "Date de l’opération invalide"},
      {"treizième mois", saisie("Dépense", "Sel", "100", "2026-13-01"), "Date de l’opération invalide"},
      {"hors siècle", saisie("Dépense", "Sel", "100", "2101-01-01"), "Date de l’opération invalide"},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(erreur(appeler("finances.enregistrer", {{"operation", c.operation}})), c.message) << c.nom;
    EXPECT_EQ(texte(kFinances), "[]") << c.nom;
  }
  EXPECT_EQ(erreur(appeler("finances.supprimer", {{"id", "inconnue"}})), "Opération introuvable");
}

// One entry for each situation: "achat" is protected by its origin, "paye" only by the payment
// that names it, and "libre" has an empty origin, which protects nothing.
TEST_F(Finances, EcrituresProtegees) {
  ecrireTexte(
      kFinances,
      R"([{"id":"achat","code":"FIN-0002","type":"Dépense","montant":900,"origine":"Achat ACH-0001"},)"
      R"({"id":"paye","code":"FIN-0001","type":"Recette","montant":400},)"
      R"({"id":"libre","code":"FIN-0003","type":"Dépense","montant":100,"origine":""}])");
  // The financeId here is the sole protection of "paye", which has no `origine`; without this
  // payment it could be edited.
  ecrireTexte("nivoka-pisci-encaissements-v1",
              R"([{"id":"e1","venteId":"v","montant":400,"financeId":"paye"}])");
  const auto avant = texte(kFinances);
  for (const char* id : {"achat", "paye"}) {
    EXPECT_EQ(
        erreur(appeler("finances.enregistrer", {{"id", id}, {"operation", saisie("Dépense", "x", "1")}})),
        "Écriture liée à un autre module : modification interdite")
        << id;
    EXPECT_EQ(erreur(appeler("finances.supprimer", {{"id", id}})),
              "Écriture liée à un autre module : suppression interdite")
        << id;
  }
  // Compared once after the four refusals: none of them may have touched the book.
  EXPECT_EQ(texte(kFinances), avant);

  const Json vue = appeler("finances.lire");
  // Receipts are 400, expenses 900 + 100 = 1000, so the balance is 400 - 1000 = -600; "achat" and
  // "paye" make the two protected entries.
  EXPECT_EQ(vue["cartes"],
            Json::parse(R"({"recettes":400,"depenses":1000,"solde":-600,"operations":3,"protegees":2})"));
  EXPECT_EQ(vue["operations"][0]["protegee"], true);
  EXPECT_EQ(vue["operations"][2]["protegee"], false);
  // The counterpart of the refusals: the unprotected entry of the same book can be deleted.
  EXPECT_EQ(appeler("finances.supprimer", {{"id", "libre"}})["ok"], true);
}

TEST_F(Finances, FiltresTypeEtRecherche) {
  ecrireTexte(
      kFinances,
      R"([{"id":"a","code":"FIN-0001","type":"Recette","libelle":"Vente","origine":"Encaissement REC-0004"},)"
      R"({"id":"b","code":"FIN-0002","type":"Dépense","libelle":"Gasoil","modePaiement":"Mobile Money"}])");
  struct Cas {
    const char* nom;
    const char* recherche;
    const char* type;
    size_t nombre;
  };
  // " rec-0004 " finds "Encaissement REC-0004", so outer spaces and case do not count and the
  // origin is searched. An empty type filters no more than "Toutes" does. The last case matches
  // the search but not the type, so both must hold.
  const Cas cas[] = {
      {"tout", "", "Toutes", 2},
      {"recettes", "", "Recette", 1},
      {"origine", " rec-0004 ", "", 1},
      {"mode de paiement", "mobile", "Toutes", 1},
      {"type et recherche exclusifs", "gasoil", "Recette", 0},
  };
  // nombreLignes follows the filters while nombreOperations stays at 2, the size of the whole
  // book.
  for (const auto& c : cas) {
    const Json vue = appeler("finances.lire", {{"recherche", c.recherche}, {"type", c.type}});
    EXPECT_EQ(vue["operations"].size(), c.nombre) << c.nom;
    EXPECT_EQ(vue["nombreLignes"], c.nombre) << c.nom;
    EXPECT_EQ(vue["nombreOperations"], 2) << c.nom;
  }
  // A page of one row: the newest; the count and the cards still cover every operation.
  const Json page = appeler("finances.lire", {{"limite", 1}});
  // ASSERT, since the next line reads the first row and has no meaning on an empty page.
  ASSERT_EQ(page["operations"].size(), 1u);
  EXPECT_EQ(page["operations"][0]["operation"]["id"], "a");
  EXPECT_EQ(page["nombreLignes"], 2);
  EXPECT_EQ(page["cartes"]["operations"], 2);
  const Json nouvelle = appeler("finances.lire")["nouvelle"];
  EXPECT_EQ(nouvelle["type"], "Dépense");
  EXPECT_EQ(nouvelle["categorie"], "Aliment");
  EXPECT_EQ(nouvelle["dateOperation"], "2025-03-04");
}

// Calls ajouterEcritureFinance directly, on a store chosen by the test, to reach the refusals that
// depend on the store.
class AjouterEcriture : public EssaiCommerce {
 protected:
  // In a transaction committed at once, as a command would.
  Resultat<Json> ajouter(Magasin& magasin) {
    Transaction transaction(magasin);
    Contexte contexte{magasin, *horloge_};
    // Has no dateOperation or modePaiement and is accepted: the function does not check the fields
    // it is given.
    auto resultat = ajouterEcritureFinance(contexte, {{"type", "Dépense"},
                                                      {"libelle", "Traitement SAN-0001"},
                                                      {"categorie", "Santé et traitements"},
                                                      {"montant", 2500},
                                                      {"origine", "Santé SAN-0001"}});
    // Commits only when the entry was written, and a failed commit also becomes a refusal, so the
    // caller sees one kind of failure.
    if (!refusDe(resultat) && !transaction.valider()) return Refus{kRienEnregistre};
    return resultat;
  }
};

TEST_F(AjouterEcriture, EnTeteAvecLeCodeSuivantEtSansRienPerdre) {
  ecrireTexte(kFinances, R"([{"id":"a","code":"FIN-0012"},{"libelle":"sans id"}])");
  auto resultat = ajouter(magasin());
  ASSERT_FALSE(refusDe(resultat));
  const Json& ecriture = std::get<Json>(resultat);
  EXPECT_EQ(ecriture["code"], "FIN-0013");
  EXPECT_EQ(ecriture["createdAt"], "2025-03-04T09:15:02.123Z");
  const Json stocke = liste(kFinances);
  ASSERT_EQ(stocke.size(), 3u);
  // The entry answered must equal the stored one, id, code and date included, since the calling
  // module may keep them.
  EXPECT_EQ(stocke[0], ecriture);
  EXPECT_EQ(stocke[2]["libelle"], "sans id");
}

TEST_F(AjouterEcriture, ListeIllisibleJamaisRemplacee) {
  // Valid JSON, but an object where a list is expected: this counts as unreadable too.
  ecrireTexte(kFinances, R"({"pas":"une liste"})");
  auto resultat = ajouter(magasin());
  ASSERT_TRUE(refusDe(resultat));
  EXPECT_EQ(refusDe(resultat)->message,
            "Le registre des finances enregistré est illisible : rien n'a été enregistré.");
  EXPECT_EQ(texte(kFinances), R"({"pas":"une liste"})");
}

TEST_F(AjouterEcriture, EcritureRefusee) {
  ecrireTexte(kFinances, "[]");
  // A second store on the same base, read-only, so the write fails while the list itself stays
  // readable; the fixture's own store then checks that nothing changed.
  Magasin lectureSeule(base(), Magasin::Mode::LectureSeule);
  auto resultat = ajouter(lectureSeule);
  ASSERT_TRUE(refusDe(resultat));
  EXPECT_EQ(refusDe(resultat)->message, kRienEnregistre);
  EXPECT_EQ(texte(kFinances), "[]");
}

}  // namespace
}  // namespace nivoka
