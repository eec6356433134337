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
#include "tests/outils/essai_noyau.h"

namespace nivoka::generation {
namespace {

constexpr std::string_view kDernierJour = "2026-12-15";

class GenerateurTest : public essais::EssaiNoyau {
 protected:
  void SetUp() override {
    aujourdhui(kDernierJour);
    Options options;
    options.echelle = 0.004;
    options.jusquau = std::string(kDernierJour);
    bilan_ = genererDecennie(magasin(), options);
  }

  Json collection(std::string_view nom) { return liste(*cleDe(nom)); }

  static long jours(const std::string& date) {
    return ecartJours(kDernierJour, date.substr(0, 10)).value_or(0);
  }

  Bilan bilan_;
};

// Every item's history, from its oldest movement, leads from nothing to its quantity, each movement
// starting where the previous one ended.
TEST_F(GenerateurTest, ChaqueArticleEstLaSommeDeSonHistorique) {
  std::map<std::string, std::vector<Json>> historiques;
  const Json mouvements = collection("mouvements");
  for (auto it = mouvements.rbegin(); it != mouvements.rend(); ++it) {
    historiques[(*it)["stockId"].get<std::string>()].push_back(*it);
  }
  const Json articles = collection("stocks");
  ASSERT_GT(articles.size(), 0u);
  for (const Json& article : articles) {
    double solde = 0;
    for (const Json& mouvement : historiques[article["id"]]) {
      const std::string type = mouvement["type"];
      const double quantite = mouvement["quantite"], avant = mouvement["avant"], apres = mouvement["apres"];
      // A ration keeps the float it was drawn as (41.900001525878906) while the balances after it are
      // rounded to the gram: each movement is exact to a tenth of a gram.
      ASSERT_NEAR(avant, solde, 1e-4) << article["code"] << " " << mouvement.dump();
      const double attendu = type == "Entrée"   ? avant + quantite
                             : type == "Sortie" ? avant - quantite
                                                : quantite;
      ASSERT_NEAR(apres, attendu, 1e-4) << mouvement.dump();
      ASSERT_GE(apres, 0) << mouvement.dump();
      EXPECT_EQ(mouvement["stockCode"], article["code"]);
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
    ASSERT_NE(vente, nullptr) << encaissement.dump();
    EXPECT_EQ(encaissement["venteCode"], (*vente)["code"]);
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
    EXPECT_EQ(recette["categorie"], categorieRecette(*vente));
    EXPECT_EQ(recette["libelle"],
              "Encaissement " + recu + " · " + codeVente + " · " + (*vente)["client"].get<std::string>());
    EXPECT_EQ(recette["observations"],
              "Versement confirmé " + recu + " pour " + codeVente + " — écriture protégée");
    EXPECT_EQ(recette["origine"], "Encaissement " + recu);
  }
  for (const Json& vente : ventes) {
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
  std::map<std::string, double> sortis;
  for (const Json& vente : collection("ventes")) {
    if (vente["nature"] != "Poissons vivants") continue;
    const Json* lot = trouverParId(lots, vente["lotId"].get<std::string>());
    ASSERT_NE(lot, nullptr) << vente.dump();
    EXPECT_EQ((*lot)["statut"], "En cours");
    const std::string date = vente["date"];
    EXPECT_GE(date, (*lot)["dateEmpoissonnement"].get<std::string>());
    Json connus = Json::array();  // the health records already there on the day of the sale
    for (const Json& intervention : sante) {
      if (intervention["date"].get<std::string>() <= date) connus.push_back(intervention);
    }
    EXPECT_EQ(finDelaiAttente(*lot, connus, date), "") << vente["code"];
    sortis[(*lot)["id"]] += vente["quantite"].get<double>();
  }
  for (const auto& [id, poissons] : sortis) {
    double morts = 0;
    for (const Json& intervention : sante) {
      if (intervention["statut"] == "Réalisé" && intervention["lotId"] == id)
        morts += intervention["nbMorts"].get<double>();
    }
    EXPECT_LE(poissons + morts, (*trouverParId(lots, id))["nombreInitial"].get<double>()) << id;
  }

  for (const Json& intervention : sante) {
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
    if (!rappel.empty()) {
      EXPECT_GT(rappel, intervention["date"].get<std::string>());
    }
  }

  std::map<std::string, int> enIncubation;
  for (const Json& ponte : collection("reproduction")) {
    const Json* femelle = trouverParId(geniteurs, ponte["femelleId"].get<std::string>());
    ASSERT_NE(femelle, nullptr);
    EXPECT_EQ((*femelle)["sexe"], "Femelle");
    EXPECT_GE(ponte["datePonte"], (*femelle)["dateEntree"]);
    EXPECT_LE(ponte["datePonte"].get<std::string>(), kDernierJour);
    EXPECT_EQ(ponte["dateEclosionPrevue"],
              dateEclosionPrevue(ponte["datePonte"].get<std::string>(), (*femelle)["espece"]));
    if (const std::string male = ponte["maleId"]; !male.empty()) {
      const Json* pere = trouverParId(geniteurs, male);
      ASSERT_NE(pere, nullptr);
      EXPECT_EQ((*pere)["sexe"], "Mâle");
      EXPECT_EQ((*pere)["espece"], (*femelle)["espece"]);
    }
    if (ponte["nbOeufs"].get<double>() > 0) {
      EXPECT_LE(ponte["nbLarves"], ponte["nbOeufs"]);
    }
    if (ponte["issue"] == kEnAttente) {
      EXPECT_EQ(++enIncubation[ponte["femelleId"]], 1) << "deux pontes en incubation";
    }
  }

  std::set<std::string> equipements;
  for (const Json& equipement : collection("equipements")) equipements.insert(equipement["code"]);
  for (const Json& maintenance : collection("maintenances")) {
    EXPECT_TRUE(equipements.count(maintenance["equipementCode"])) << maintenance.dump();
  }
}

// The screens of these registers read them whole, with no warning of an unreadable list.
TEST_F(GenerateurTest, LesEcransLisentChaqueRegistre) {
  const std::vector<std::pair<std::string, std::string>> ecrans = {
      {"stocks.lire", "articles"},       {"ventes.lire", "ventes"},
      {"geniteurs.lire", "geniteurs"},   {"reproduction.lire", "pontes"},
      {"sante.lire", "interventions"},   {"equipements.lister", "equipements"},
      {"qualite.lister", "controles"},   {"logistique.lister", "livraisons"},
      {"transformation.lister", "lots"}, {"finances.lire", "operations"}};
  for (const auto& [commande, lignes] : ecrans) {
    const Json reponse = reussir(commande);
    EXPECT_TRUE(reponse.value("avertissement", Json()).is_null() || reponse["avertissement"] == "")
        << commande << " : " << reponse["avertissement"];
    EXPECT_GT(reponse.value(lignes, Json::array()).size(), 0u) << commande;
  }
}

// Every case the alert rules look for is there on the last day, at the smallest scales too.
TEST_F(GenerateurTest, LaDecennieTientChaqueCasDesAlertes) {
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
    if (mois == 0) continue;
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
    if (situation.solde > 0 && jours(vente["date"]) < -30) ++cas["impayée depuis plus de 30 jours"];
  }
  for (const Json& ponte : collection("reproduction")) {
    if (ponte["issue"] != kEnAttente) {
      ++cas["ponte close"];
      continue;
    }
    const long ecart = jours(ponte["dateEclosionPrevue"]);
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
    const Json& pisciculteur = pisciculteurs.at(ferme["pisciculteurId"]);
    EXPECT_EQ(regions.count(ferme["region"]), 1u) << ferme.dump();
    EXPECT_FALSE(ferme["departement"].get<std::string>().empty()) << ferme.dump();
    EXPECT_EQ(ferme["region"], pisciculteur["region"]);
    EXPECT_EQ(ferme["commune"], pisciculteur["commune"]);
    responsables[ferme["id"]] = ferme["pisciculteurId"];
    vues.insert(ferme["region"].get<std::string>());
  }
  EXPECT_GE(vues.size(), 4u);
  std::set<std::string> produits, unites;
  for (const Json& recolte : collection("production")) {
    EXPECT_EQ(recolte["pisciculteurId"], responsables.at(recolte["fermeId"]));
    produits.insert(recolte["produit"].get<std::string>());
    unites.insert(recolte["unite"].get<std::string>());
  }
  EXPECT_GE(produits.size(), 3u);
  EXPECT_EQ(unites, (std::set<std::string>{"kg", "tonnes"}));
}

}  // namespace
}  // namespace nivoka::generation
