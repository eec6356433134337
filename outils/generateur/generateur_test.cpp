// A small generated decade holds what the application itself would have stored: the checks its saves
// make hold on it, its screens read it without a warning, and it holds every case the alert rules and
// the dashboard look for.
#include "generateur.h"

#include <map>
#include <set>

#include "commerce/stocks/stock_regles.h"
#include "commerce/ventes/ventes.h"
#include "production/indicateurs/indicateurs.h"
#include "sante/ecloserie/ecloserie.h"
#include "sante/interventions/interventions.h"
#include "stockage/cles.h"
#include "stockage/dates.h"
#include "terrain/carte/contours.h"
#include "tests/outils/essai_noyau.h"

namespace nivoka::generation {
namespace {

// Dates are kept as YYYY-MM-DD text, so comparing them as strings below gives calendar order. This
// constant has to stay in that form.
constexpr std::string_view kDernierJour = "2026-12-15";

// GoogleTest calls SetUp before each test, so every test generates its own decade, and the test
// that saves new records cannot change what the others read.
class GenerateurTest : public essais::EssaiNoyau {
 protected:
  void SetUp() override {
    // The application's current day is set to the day the data ends on. Alerts and screens measure
    // lateness from the current day, so the two have to match.
    aujourdhui(kDernierJour);
    Options options;
    // At this scale 4,000 farms become 16, 10,000 ponds 40 and 30,000 sales 120. A count that
    // falls below one, such as 120 users giving 0.48, is raised to one by the rule in the header.
    options.echelle = 0.004;
    options.jusquau = std::string(kDernierJour);
    bilan_ = genererDecennie(magasin(), options);
  }

  // The name must be one that cleDe knows, since its result is dereferenced without a test.
  Json collection(std::string_view nom) { return liste(*cleDe(nom)); }

  // Signed distance in days from the last day: negative for the past, 0 for the last day, positive
  // for the future, so 2026-12-05 gives -10. The first ten characters are kept so that a timestamp
  // works as well as a plain date. A date that ecartJours cannot measure gives 0 and so counts as
  // the last day.
  static long jours(const std::string& date) {
    return ecartJours(kDernierJour, date.substr(0, 10)).value_or(0);
  }

  // The counts returned by the generator, kept so that a test can compare them with what the store
  // really holds.
  Bilan bilan_;
};

// Every item's history, from its oldest movement, leads from nothing to its quantity, each movement
// starting where the previous one ended.
TEST_F(GenerateurTest, ChaqueArticleEstLaSommeDeSonHistorique) {
  std::map<std::string, std::vector<Json>> historiques;
  const Json mouvements = collection("mouvements");
  // The register holds the newest movement first, so it is walked from its end to rebuild each
  // history in the order it happened.
  for (auto it = mouvements.rbegin(); it != mouvements.rend(); ++it) {
    historiques[(*it)["stockId"].get<std::string>()].push_back(*it);
  }
  const Json articles = collection("stocks");
  // Without this check an empty register would pass, because the loop would have nothing to test.
  ASSERT_GT(articles.size(), 0u);
  for (const Json& article : articles) {
    // Starting from zero means the first movement of an item must have 0 in "avant".
    double solde = 0;
    // The map creates an empty history for an item that has no movement. Its balance then stays 0,
    // and the final check requires a quantity of 0.
    for (const Json& mouvement : historiques[article["id"]]) {
      const std::string type = mouvement["type"];
      const double quantite = mouvement["quantite"], avant = mouvement["avant"], apres = mouvement["apres"];
      // A ration keeps the float it was drawn as (41.900001525878906) while the balances after it are
      // rounded to the gram: each movement is exact to a tenth of a gram.
      ASSERT_NEAR(avant, solde, 1e-4) << article["code"] << " " << mouvement.dump();
      // A movement that is neither an entry nor an exit sets the balance to its own quantity. From
      // 120, a quantity of 50 gives 170 as an entry, 70 as an exit and 50 for another type.
      const double attendu = type == "Entrée"   ? avant + quantite
                             : type == "Sortie" ? avant - quantite
                                                : quantite;
      ASSERT_NEAR(apres, attendu, 1e-4) << mouvement.dump();
      ASSERT_GE(apres, 0) << mouvement.dump();
      EXPECT_EQ(mouvement["stockCode"], article["code"]);
      // The stored balance is carried forward, not the recomputed one, so rounding differences do
      // not add up along a long history and the tolerance applies to one movement at a time.
      solde = apres;
    }
    EXPECT_NEAR(article["quantite"].get<double>(), solde, 1e-4) << article["code"];
  }
}

// Each payment is one the payment form accepts and has its protected income entry, as one confirmation
// writes them both; no sale is paid beyond its total.
TEST_F(GenerateurTest, ChaqueEncaissementASaRecetteProtegee) {
  const Json ventes = collection("ventes");
  const Json encaissements = collection("encaissements");
  std::map<std::string, Json> finances;
  // emplace leaves the first entry in place and returns false in "second" when the code is already
  // there, which is how a duplicate cash book code is reported.
  for (const Json& operation : collection("finances")) {
    EXPECT_TRUE(finances.emplace(operation["code"], operation).second)
        << "code en double " << operation["code"];
  }
  ASSERT_GT(encaissements.size(), 0u);
  std::set<std::string> recus;
  for (const Json& encaissement : encaissements) {
    EXPECT_TRUE(encaissementValide(encaissement)) << encaissement.dump();
    EXPECT_TRUE(recus.insert(encaissement["code"]).second);
    const Json* vente = trouverParId(ventes, encaissement["venteId"].get<std::string>());
    // An ASSERT ends the test here, so the lines below can dereference the sale. The EXPECT checks
    // let the loop go on and report further differences.
    ASSERT_NE(vente, nullptr) << encaissement.dump();
    EXPECT_EQ(encaissement["venteCode"], (*vente)["code"]);
    // A payment on the day of the sale is accepted; one dated before it is not.
    EXPECT_GE(encaissement["date"].get<std::string>(), (*vente)["date"].get<std::string>());
    const auto operation = finances.find(encaissement["financeCode"]);
    ASSERT_NE(operation, finances.end()) << encaissement.dump();
    const Json& recette = operation->second;
    const std::string recu = encaissement["code"], codeVente = (*vente)["code"];
    EXPECT_EQ(recette["id"], encaissement["financeId"]);
    EXPECT_EQ(recette["type"], "Recette");
    EXPECT_EQ(recette["montant"], encaissement["montant"]);
    EXPECT_EQ(recette["dateOperation"], encaissement["date"]);
    EXPECT_EQ(recette["modePaiement"], encaissement["mode"]);
    // The expected category comes from the application's own function applied to the sale, so the
    // test follows that rule if it changes. The label and remarks below are spelled out and must
    // be updated by hand.
    EXPECT_EQ(recette["categorie"], categorieRecette(*vente));
    EXPECT_EQ(recette["libelle"],
              "Encaissement " + recu + " · " + codeVente + " · " + (*vente)["client"].get<std::string>());
    EXPECT_EQ(recette["observations"],
              "Versement confirmé " + recu + " pour " + codeVente + " — écriture protégée");
    EXPECT_EQ(recette["origine"], "Encaissement " + recu);
  }
  for (const Json& vente : ventes) {
    // The balance is worked out from the full payment list, so several part payments on one sale
    // are taken together.
    EXPECT_GE(situationVente(vente, encaissements).solde, 0) << vente["code"];
    EXPECT_EQ(vente["total"], vente["fiscal"]["ttc"]);
  }
}

// Live fish are sold from running batches that hold them, never under a withdrawal period; health
// records, spawnings and maintenance name records that exist, as their forms require.
TEST_F(GenerateurTest, LesReferencesSontCellesQueLesFormulairesExigent) {
  const Json lots = collection("lots");
  const Json sante = collection("sante");
  const Json geniteurs = collection("geniteurs");
  // Live fish sold, added up per batch id over all the sales, for the comparison with deaths and
  // the initial count further down.
  std::map<std::string, double> sortis;
  for (const Json& vente : collection("ventes")) {
    if (vente["nature"] != "Poissons vivants") continue;
    const Json* lot = trouverParId(lots, vente["lotId"].get<std::string>());
    ASSERT_NE(lot, nullptr) << vente.dump();
    EXPECT_EQ((*lot)["statut"], "En cours");
    const std::string date = vente["date"];
    EXPECT_GE(date, (*lot)["dateEmpoissonnement"].get<std::string>());
    // Treatments dated after the sale are left out: they could not have blocked it, and counting
    // them would make a valid sale look forbidden.
    Json connus = Json::array();  // the health records already there on the day of the sale
    for (const Json& intervention : sante) {
      if (intervention["date"].get<std::string>() <= date) connus.push_back(intervention);
    }
    // An empty result means that no withdrawal period is running for the batch on that date.
    EXPECT_EQ(finDelaiAttente(*lot, connus, date), "") << vente["code"];
    sortis[(*lot)["id"]] += vente["quantite"].get<double>();
  }
  // Fish sold and fish lost must fit within the number stocked. With 1,000 stocked and 150 dead,
  // sales of 850 pass and 851 fail. The ids were all found among the batches in the loop above, so
  // the lookup here needs no null check.
  for (const auto& [id, poissons] : sortis) {
    double morts = 0;
    for (const Json& intervention : sante) {
      // Deaths are counted for interventions that were carried out; a planned one has caused none
      // yet.
      if (intervention["statut"] == "Réalisé" && intervention["lotId"] == id)
        morts += intervention["nbMorts"].get<double>();
    }
    EXPECT_LE(poissons + morts, (*trouverParId(lots, id))["nombreInitial"].get<double>()) << id;
  }

  for (const Json& intervention : sante) {
    // An intervention aims either at a batch or at a broodstock record, and this choice decides
    // which id field is read and which register is searched.
    const bool lot = intervention["cible"] == "Lot";
    const Json* cible = lot ? trouverParId(lots, intervention["lotId"].get<std::string>())
                            : trouverParId(geniteurs, intervention["geniteurId"].get<std::string>());
    ASSERT_NE(cible, nullptr) << intervention.dump();
    if (lot) {
      EXPECT_GE(intervention["date"], (*cible)["dateEmpoissonnement"]) << intervention.dump();
    }
    if (intervention["statut"] == "Planifié") {
      EXPECT_EQ(intervention["nbMorts"], 0);
    }
    if (intervention["statut"] == "Réalisé") {
      EXPECT_LE(intervention["date"].get<std::string>(), kDernierJour);
    }
    const std::string rappel = intervention["prochainRappel"];
    // An empty date means that no reminder was asked for. When there is one, it must fall strictly
    // after the intervention.
    if (!rappel.empty()) {
      EXPECT_GT(rappel, intervention["date"].get<std::string>());
    }
  }

  // Counts the pending spawnings of each female, to hold the rule of one incubation at a time.
  std::map<std::string, int> enIncubation;
  for (const Json& ponte : collection("reproduction")) {
    const Json* femelle = trouverParId(geniteurs, ponte["femelleId"].get<std::string>());
    ASSERT_NE(femelle, nullptr);
    EXPECT_EQ((*femelle)["sexe"], "Femelle");
    EXPECT_GE(ponte["datePonte"], (*femelle)["dateEntree"]);
    EXPECT_LE(ponte["datePonte"].get<std::string>(), kDernierJour);
    // The hatching date depends on the species, which is taken from the female because the
    // spawning is tied to her record.
    EXPECT_EQ(ponte["dateEclosionPrevue"],
              dateEclosionPrevue(ponte["datePonte"].get<std::string>(), (*femelle)["espece"]));
    // The male may be left empty. When one is named, it must exist, be male and share the female's
    // species.
    if (const std::string male = ponte["maleId"]; !male.empty()) {
      const Json* pere = trouverParId(geniteurs, male);
      ASSERT_NE(pere, nullptr);
      EXPECT_EQ((*pere)["sexe"], "Mâle");
      EXPECT_EQ((*pere)["espece"], (*femelle)["espece"]);
    }
    // The larvae are compared with the eggs when an egg count was recorded; zero eggs skips the
    // comparison.
    if (ponte["nbOeufs"].get<double>() > 0) {
      EXPECT_LE(ponte["nbLarves"], ponte["nbOeufs"]);
    }
    if (ponte["issue"] == kEnAttente) {
      // The counter is raised before it is compared, so the first pending spawning of a female
      // gives 1 and a second one gives 2 and fails.
      EXPECT_EQ(++enIncubation[ponte["femelleId"]], 1) << "deux pontes en incubation";
    }
  }

  std::set<std::string> equipements;
  for (const Json& equipement : collection("equipements")) equipements.insert(equipement["code"]);
  for (const Json& maintenance : collection("maintenances")) {
    EXPECT_TRUE(equipements.count(maintenance["equipementCode"])) << maintenance.dump();
  }
}

// Each purchase has its protected expense, as one purchase books them both, under the code the cash book
// numbered it with; the fingerlings bought are those of the batch they stocked, on its stocking day.
TEST_F(GenerateurTest, ChaqueAchatASaDepenseProtegee) {
  std::map<std::string, Json> finances;
  // A repeated code would overwrite the earlier entry without notice here. The payment test is the
  // one that checks that cash book codes are unique.
  for (const Json& operation : collection("finances")) finances[operation["code"]] = operation;
  const Json lots = collection("lots");
  const Json achats = collection("achats");
  ASSERT_EQ(static_cast<long>(achats.size()), bilan_.achats);
  std::set<std::string> natures, codes;
  long bons = 0;
  for (const Json& achat : achats) {
    const std::string code = achat["code"];
    EXPECT_TRUE(codes.insert(code).second) << code;
    natures.insert(achat["nature"].get<std::string>());
    const auto depense = finances.find(achat["financeCode"]);
    ASSERT_NE(depense, finances.end()) << achat.dump();
    const Json& operation = depense->second;
    EXPECT_EQ(operation["id"], achat["financeId"]);
    EXPECT_EQ(operation["type"], "Dépense");
    EXPECT_EQ(operation["montant"], achat["montant"]);
    EXPECT_EQ(operation["dateOperation"], achat["date"]);
    EXPECT_EQ(operation["modePaiement"], achat["modePaiement"]);
    EXPECT_EQ(operation["origine"], "Achat " + code);
    EXPECT_EQ(operation["libelle"], "Achat " + code + " · " + achat["libelle"].get<std::string>() + " · " +
                                        achat["fournisseur"].get<std::string>());
    EXPECT_LE(achat["date"].get<std::string>(), kDernierJour);
    // The checks below tie a purchase to a batch, which applies to fingerlings; equipment and
    // other expenses stop here.
    if (achat["nature"] != "Alevins / juvéniles") continue;
    const Json* lot = trouverParId(lots, achat["lotId"].get<std::string>());
    ASSERT_NE(lot, nullptr) << achat.dump();
    EXPECT_EQ((*lot)["dateEmpoissonnement"], achat["date"]);
    EXPECT_EQ((*lot)["nombreInitial"].get<double>(), achat["quantite"].get<double>());
    // The batch carries the purchase code in its remarks, so the link can be followed from either
    // side.
    EXPECT_EQ((*lot)["observations"], "Acheté à Écloserie de Kirkissoye (" + code + ")");
    ++bons;
  }
  // The comparison is exact: a missing nature fails, and so does an unexpected one.
  EXPECT_EQ(natures, (std::set<std::string>{"Alevins / juvéniles", "Matériel", "Autre"}));
  EXPECT_GT(bons, 0);
}

// Users, staff, attendance and sessions keep the rules their forms check: one login and one staff number
// each, one attendance per employee and day for an employee on the staff, a session's status that
// agrees with its dates; each outline reads back through the outline import as it was stored.
TEST_F(GenerateurTest, LesRegistresDuServiceSuiventLeursFormulaires) {
  std::set<std::string> identifiants;
  for (const Json& utilisateur : collection("utilisateurs")) {
    EXPECT_TRUE(identifiants.insert(utilisateur["identifiant"].get<std::string>()).second)
        << utilisateur.dump();
  }
  std::map<std::string, Json> employes;
  for (const Json& employe : collection("personnel")) {
    EXPECT_TRUE(employes.emplace(employe["matricule"], employe).second) << employe.dump();
    // An empty end date stands for a contract that is still open, so there is nothing to compare.
    if (const std::string fin = employe["dateFin"]; !fin.empty()) {
      EXPECT_GE(fin, employe["dateDebut"].get<std::string>());
    }
  }
  // Pairs of staff number and date already seen. Inside this test the name hides the fixture's
  // jours function, which cannot be called here without qualifying it.
  std::set<std::pair<std::string, std::string>> jours;
  for (const Json& presence : collection("presences")) {
    const auto employe = employes.find(presence["matricule"]);
    ASSERT_NE(employe, employes.end()) << presence.dump();
    EXPECT_NE(employe->second["statut"], "Inactif");
    EXPECT_GE(presence["date"], employe->second["dateDebut"]);
    EXPECT_TRUE(jours.emplace(presence["matricule"], presence["date"]).second) << presence.dump();
  }
  std::set<std::string> statuts;
  for (const Json& session : collection("formations")) {
    const std::string statut = session["statut"], debut = session["dateDebut"], fin = session["dateFin"];
    statuts.insert(statut);
    EXPECT_LE(debut, fin);
    // The last day itself belongs to the running case, at either end. A session from 2026-12-14 to
    // 2026-12-16 is running, one that ended on 2026-12-14 is finished, and one that starts on
    // 2026-12-16 is planned.
    EXPECT_EQ(statut, debut > kDernierJour ? "Planifiée"
                      : fin < kDernierJour ? "Terminée"
                                           : "En cours")
        << session.dump();
  }
  // Scaling 300 sessions by 0.004 gives 1.2, yet three statuses are required, so the generator has
  // to cover each status whatever the scale.
  EXPECT_EQ(statuts, (std::set<std::string>{"Planifiée", "En cours", "Terminée"}));
  const Json bassins = collection("bassins");
  const Json contours = collection("contoursSig");
  ASSERT_GT(contours.size(), 0u);
  for (const Json& contour : contours) {
    // The outline is wrapped as a GeoJSON file with one feature. A polygon's coordinates are a
    // list of rings, hence the extra braces around the single ring.
    const Json fichier = {{"type", "FeatureCollection"},
                          {"features",
                           {{{"type", "Feature"},
                             {"properties", {{"code", contour["code"]}}},
                             {"geometry", {{"type", "Polygon"}, {"coordinates", {contour["ring"]}}}}}}}};
    // The import returns a variant that holds Json when the outline is accepted. Comparing the
    // whole record then shows that reading it back changes no field.
    const auto relu = validerContour(fichier, bassins);
    ASSERT_TRUE(std::holds_alternative<Json>(relu)) << contour.dump();
    EXPECT_EQ(std::get<Json>(relu), contour);
  }
}

// A record saved through its form afterwards has the generated records' fields in their order, and the
// code that follows theirs: the generated registers are the ones the commands keep.
TEST_F(GenerateurTest, UneSaisieApresLaGenerationRessembleAuxRegistres) {
  // Read before the commands run, because its size gives the number that the next purchase code
  // must carry.
  const Json achats = collection("achats");
  // One command to run, with the register it fills and the end where the new record lands: enTete
  // is true for the front and false for the back.
  struct Cas {
    std::string commande;
    Json arguments;
    std::string collection;
    bool enTete;
  };
  // An attendance must name an employee on the register, so the number is taken from a generated
  // one.
  const std::string matricule = collection("personnel")[0]["matricule"];
  // Dated the day after the decade ends, so it does not repeat an attendance already generated for
  // this employee, which would break the rule of one per day.
  Json presence =
      Json::parse(R"({"presence": {"date": "2026-12-16", "statut": "Présent", "observation": ""}})");
  presence["presence"]["matricule"] = matricule;
  const std::vector<Cas> cas = {
      {"achats.enregistrer", Json::parse(R"({"achat": {"date": "2026-12-15", "fournisseur": "Quincaillerie",
          "nature": "Matériel", "libelle": "Seaux", "montant": "5000", "modePaiement": "Espèces",
          "observations": ""}})"),
       "achats", true},
      {"utilisateurs.enregistrer", Json::parse(R"({"utilisateur": {"nom": "Sani", "prenom": "Rakia",
          "identifiant": "rsani-essai", "fonction": "Comptable", "structure": "Direction", "role": "Comptable"}})"),
       "utilisateurs", true},
      {"personnel.enregistrer", Json::parse(R"({"employe": {"matricule": "MAT-ESSAI", "nom": "Issa Garba",
          "fonction": "Gardien", "affectation": "Say", "telephone": "", "statut": "Actif", "typeContrat": "CDI",
          "dateDebut": "2026-01-01", "dateFin": ""}})"),
       "personnel", false},
      {"personnel.enregistrerPresence", presence, "presences", false},
      {"formations.enregistrer",
       Json::parse(R"({"session": {"theme": "Alimentation", "formateur": "Moussa Hama",
          "lieu": "Say", "dateDebut": "2026-12-20", "dateFin": "2026-12-21", "statut": "Planifiée"}})"),
       "formations", false},
  };
  // Returns the field names in the order the record lists them. Comparing these vectors checks
  // both names and order, and ignores the values.
  auto champs = [](const Json& enregistrement) {
    std::vector<std::string> noms;
    for (const auto& [nom, valeur] : enregistrement.items()) noms.push_back(nom);
    return noms;
  };
  for (const Cas& c : cas) {
    const Json avant = collection(c.collection);
    ASSERT_GT(avant.size(), 0u) << c.collection;
    reussir(c.commande, c.arguments);
    const Json apres = collection(c.collection);
    // Growth by exactly one shows that the command added a record and did not replace an existing
    // one.
    ASSERT_EQ(apres.size(), avant.size() + 1) << c.commande;
    // The new record is compared with its former neighbour at the same end, which is a generated
    // one.
    const Json& nouveau = c.enTete ? apres.front() : apres.back();
    EXPECT_EQ(champs(nouveau), champs(c.enTete ? avant.front() : avant.back())) << c.commande;
  }
  // The number is padded with zeros to four digits: after 60 purchases the next is ACH-0061. The
  // unsigned subtraction needs a number of at most four digits, which the small scale ensures.
  EXPECT_EQ(collection("achats")[0]["code"],
            "ACH-" + std::string(4 - std::to_string(achats.size() + 1).size(), '0') +
                std::to_string(achats.size() + 1));
  // The purchase's expense beside a generated one.
  const Json finances = collection("finances");
  // The search skips the first entry, which is the expense just booked by the command, so that it
  // is not compared with itself.
  const auto generee = std::find_if(finances.begin() + 1, finances.end(), [](const Json& operation) {
    return operation.value("origine", "").starts_with("Achat ");
  });
  ASSERT_NE(generee, finances.end());
  EXPECT_EQ(champs(finances[0]), champs(*generee));
}

// The screens of these registers read them whole, with no warning of an unreadable list.
TEST_F(GenerateurTest, LesEcransLisentChaqueRegistre) {
  // Each pair gives a command and the field of its reply that holds the rows. The staff screen
  // appears twice because it returns both employees and attendance.
  const std::vector<std::pair<std::string, std::string>> ecrans = {
      {"stocks.lire", "articles"},       {"ventes.lire", "ventes"},
      {"geniteurs.lire", "geniteurs"},   {"reproduction.lire", "pontes"},
      {"sante.lire", "interventions"},   {"equipements.lister", "equipements"},
      {"qualite.lister", "controles"},   {"logistique.lister", "livraisons"},
      {"transformation.lister", "lots"}, {"finances.lire", "operations"},
      {"achats.lire", "achats"},         {"utilisateurs.lister", "utilisateurs"},
      {"personnel.lister", "employes"},  {"personnel.lister", "presences"},
      {"formations.lister", "sessions"}, {"carte.vue", "lignesContours"}};
  for (const auto& [commande, lignes] : ecrans) {
    const Json reponse = reussir(commande);
    // A warning that is absent, null or empty counts as none. The null test comes first, so the
    // field is read by name only once it is known to exist.
    EXPECT_TRUE(reponse.value("avertissement", Json()).is_null() || reponse["avertissement"] == "")
        << commande << " : " << reponse["avertissement"];
    // A missing list is read as an empty one, so a renamed field fails here as an empty register
    // would.
    EXPECT_GT(reponse.value(lignes, Json::array()).size(), 0u) << commande;
  }
}

// Every case the alert rules look for is there on the last day, at the smallest scales too.
TEST_F(GenerateurTest, LaDecennieTientChaqueCasDesAlertes) {
  // Tally of the cases met, by label. The labels written here must match the list at the end
  // letter for letter, since an unknown label counts as 0 and fails.
  std::map<std::string, int> cas;
  const Json distributions = collection("distributions");
  for (const Json& article : collection("stocks")) {
    if (estAuSeuil(article))
      ++cas[article["categorie"] == "Aliment" ? "aliment au seuil" : "autre article au seuil"];
    if (article["categorie"] != "Aliment") continue;
    double mois = 0;
    for (const Json& ration : distributions) {
      if (ration["stockId"] == article["id"] && jours(ration["date"]) >= -30)
        mois += ration["quantite"].get<double>();
    }
    // An item with no ration in the last 30 days has no daily use to divide by, so its autonomy is
    // not defined.
    if (mois == 0) continue;
    // Whole days of feed left at the average daily use of the last 30 days. With 300 used in the
    // month, a stock of 100 lasts 10 days; a stock of 69 gives 6.9, rounded down to 6, and falls
    // under 7 days.
    const double autonomie = std::floor(article["quantite"].get<double>() / (mois / 30));
    if (autonomie < 7)
      ++cas["autonomie sous 7 jours"];
    else if (autonomie < 15)
      ++cas["autonomie de 7 à 14 jours"];
  }
  const Json encaissements = collection("encaissements");
  for (const Json& vente : collection("ventes")) {
    const SituationVente situation = situationVente(vente, encaissements);
    ++cas["vente " + situation.statut];
    // The limit is strict: an unpaid sale exactly 30 days old is not counted yet.
    if (situation.solde > 0 && jours(vente["date"]) < -30) ++cas["impayée depuis plus de 30 jours"];
  }
  for (const Json& ponte : collection("reproduction")) {
    if (ponte["issue"] != kEnAttente) {
      ++cas["ponte close"];
      continue;
    }
    const long ecart = jours(ponte["dateEclosionPrevue"]);
    // Overdue starts the day after the expected date; the expected day and the two before it count
    // as near. Later hatchings are tallied but not required below.
    ++cas[ecart < 0 ? "éclosion dépassée" : ecart <= 2 ? "éclosion sous 2 jours" : "éclosion plus tard"];
  }
  const Json sante = collection("sante");
  for (const Json& intervention : sante) {
    const long ecart = jours(intervention["date"]);
    if (intervention["statut"] == "Planifié") {
      ++cas[ecart < 0     ? "planifiée dépassée"
            : ecart <= 15 ? "planifiée sous 15 jours"
                          : "planifiée plus tard"];
    } else if (const std::string rappel = intervention["prochainRappel"]; !rappel.empty()) {
      // Whether the reminder was followed up is tested before its date, so a past reminder that
      // was acted on does not count as late. The whole register is passed because the follow-up is
      // another record.
      const long echeance = jours(rappel);
      ++cas[rappelSuivi(intervention, sante) ? "rappel suivi"
            : echeance < 0                   ? "rappel en retard"
            : echeance <= 15                 ? "rappel sous 15 jours"
                                             : "rappel plus tard"];
    }
  }
  for (const Json& maintenance : collection("maintenances")) {
    if (maintenance["statut"] == "Prévue" && jours(maintenance["date"]) < 0) ++cas["maintenance dépassée"];
  }
  for (const char* attendu :
       {"aliment au seuil", "autre article au seuil", "autonomie sous 7 jours", "autonomie de 7 à 14 jours",
        "vente Soldée", "vente Partiellement payée", "vente À confirmer", "impayée depuis plus de 30 jours",
        "ponte close", "éclosion dépassée", "éclosion sous 2 jours", "planifiée dépassée",
        "planifiée sous 15 jours", "planifiée plus tard", "rappel suivi", "rappel en retard",
        "rappel sous 15 jours", "rappel plus tard", "maintenance dépassée"}) {
    EXPECT_GT(cas[attendu], 0) << attendu;
  }
  // The last backup must be dated 2026-12-05. If the key is absent the empty text does not give
  // -10, so the check fails.
  EXPECT_EQ(jours(texte(kCleSauvegardeDerniere).value_or("")), -10);
}

// Farms and farmers lie in Niger's regions, departments and communes, a farm in its farmer's; harvests
// name their farmer and come in several products and in kg or tonnes.
TEST_F(GenerateurTest, TerritoiresEtProduitsDesRecoltes) {
  const std::set<std::string> regions = {"Agadez", "Diffa",  "Dosso",     "Maradi",
                                         "Niamey", "Tahoua", "Tillabéri", "Zinder"};
  std::map<std::string, Json> pisciculteurs;
  for (const Json& p : collection("pisciculteurs")) pisciculteurs[p["id"]] = p;
  std::map<std::string, std::string> responsables;
  std::set<std::string> vues;
  for (const Json& ferme : collection("fermes")) {
    // at throws when the farmer is unknown, which GoogleTest reports as a failure, so a farm with
    // a broken reference cannot pass unnoticed.
    const Json& pisciculteur = pisciculteurs.at(ferme["pisciculteurId"]);
    EXPECT_EQ(regions.count(ferme["region"]), 1u) << ferme.dump();
    EXPECT_FALSE(ferme["departement"].get<std::string>().empty()) << ferme.dump();
    EXPECT_EQ(ferme["region"], pisciculteur["region"]);
    EXPECT_EQ(ferme["commune"], pisciculteur["commune"]);
    // Remembers who runs each farm, so that the harvests below can be checked against the farm's
    // own farmer.
    responsables[ferme["id"]] = ferme["pisciculteurId"];
    vues.insert(ferme["region"].get<std::string>());
  }
  // A minimum spread over the territory: farms all placed in one or two regions would satisfy the
  // checks above but fail here.
  EXPECT_GE(vues.size(), 4u);
  std::set<std::string> produits, unites;
  for (const Json& recolte : collection("production")) {
    EXPECT_EQ(recolte["pisciculteurId"], responsables.at(recolte["fermeId"]));
    produits.insert(recolte["produit"].get<std::string>());
    unites.insert(recolte["unite"].get<std::string>());
  }
  EXPECT_GE(produits.size(), 3u);
  // Both units must appear and no other, so code that reads harvests meets the conversion between
  // kilograms and tonnes.
  EXPECT_EQ(unites, (std::set<std::string>{"kg", "tonnes"}));
}

}  // namespace
}  // namespace nivoka::generation
