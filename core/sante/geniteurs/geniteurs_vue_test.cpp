/*
 * Checks what geniteurs.lire and geniteurs.fiche send the page: figure cards, filtered rows,
 * paging counts and the detail sheet of one breeder. The fixture writes the same three breeders
 * and one spawning before each test, and the tests then query them through the commands. The
 * expected ages and delays are counted up to 2024-03-10, the fixture's current day, so moving that
 * day or editing a stored record shifts several expectations at once.
 */
#include "sante/geniteurs/geniteurs_vue.h"

#include "sante/geniteurs/essai_geniteurs.h"

namespace nivoka {
namespace {

using namespace essais;

class VueGeniteurs : public EssaiGeniteurs {
 protected:
  void SetUp() override {
    EssaiGeniteurs::SetUp();
    ecrire(
        kCleGeniteurs,
        Json::array({geniteurEssai("G3", "TI-F-001", "Femelle", "Tilapia", {{"statut", "Mort"}}),
                     geniteurEssai("G2", "CL-M-001", "Mâle", "Clarias",
                                   {{"signes", "nageoire entaillée"}, {"bassinId", "B1"}}),
                     geniteurEssai("G1", "CL-F-012", "Femelle", "Clarias",
                                   {{"nom", "Reine"}, {"poids", 1250}, {"dateNaissance", "2023-02-05"}})}));
    // The spawning names G1 as female and G2 as male, so its 800 fry show on both of their cards,
    // while the register's total counts them once.
    ecrire(kCleReproduction, Json::parse(R"j([
      {"id":"P1","code":"PON-0001","femelleId":"G1","maleId":"G2","datePonte":"2024-03-01","methode":"Ponte naturelle en bassin",
       "issue":"Éclosion réussie","nbOeufs":1000,"nbLarves":900,"nbAlevins":800,"lotId":"L9"}])j"));
  }
};

TEST_F(VueGeniteurs, CartesFiltresEtLignes) {
  const Json vue = reussir("geniteurs.lire");
  // G2 and G1 are the two active breeders and both are Clarias, hence one species; the dead G3 is
  // counted as the one that has left.
  EXPECT_EQ(vue["cartes"]["actifs"], Json::parse(R"j({"valeur":"2","detail":"1 espèce(s)"
})j"));
  EXPECT_EQ(vue["cartes"]["femelles"]["valeur"], "1");
  EXPECT_EQ(vue["cartes"]["alevins"], Json::parse(R"j({"valeur":"800","detail":"1 géniteur(s) sorti(s)"
  })j"));
  // Without a statut argument the dead G3 is left out of the rows.
  EXPECT_EQ(codes(vue["geniteurs"]), (std::vector<std::string>{"GEN-G2", "GEN-G1"}));
  const Json& femelle = vue["geniteurs"][1];
  EXPECT_EQ(femelle["symbole"], "♀");
  EXPECT_EQ(femelle["sousLigne"], "Reine");
  // From 2023-02-05 to 2024-03-10 there are 13 full months; the fourteenth would end on
  // 2024-04-05.
  EXPECT_EQ(femelle["age"], "13 mois");
  // The thousands separator is the narrow no-break space U+202F, so an ordinary space would fail
  // the comparison.
  EXPECT_EQ(femelle["poids"], "1\u202F250 g");
  EXPECT_EQ(femelle["reproductions"], "1");
  EXPECT_EQ(femelle["alevins"], "800 alevin(s)");
  // G2 is written with signs and no name, and shows the signs where G1 shows its name.
  EXPECT_EQ(vue["geniteurs"][0]["sousLigne"], "nageoire entaillée");
  EXPECT_EQ(vue["geniteurs"][0]["bassin"], "Étang nord");
  EXPECT_EQ(vue["modele"]["fermeId"], "f1");
  EXPECT_EQ(vue["modele"]["dateEntree"], "2024-03-10");

  auto trouves = [&](Json filtres) { return codes(reussir("geniteurs.lire", filtres)["geniteurs"]); };
  EXPECT_EQ(trouves({{"statut", "Sortis"}}), std::vector<std::string>{"GEN-G3"});
  // "Tous" is needed here because the only Tilapia is dead and the default rows would hide it.
  EXPECT_EQ(trouves({{"statut", "Tous"}, {"espece", "Tilapia"}}), std::vector<std::string>{"GEN-G3"});
  // The search ignores outer spaces and case, accented letters included, and reaches the pond's
  // name: G2 is found through "Étang nord".
  EXPECT_EQ(trouves({{"recherche", " ÉTANG "}}), std::vector<std::string>{"GEN-G2"});
  EXPECT_EQ(trouves({{"recherche", "reine"}}), std::vector<std::string>{"GEN-G1"});
}

// The cards come a page at a time with the count the filters and the search keep; the figure cards and
// each card's spawnings stay those of the whole register.
TEST_F(VueGeniteurs, ParPagesAvecLeurNombre) {
  struct Cas {
    Json arguments;
    std::vector<std::string> codes;
    int nombre;
  };
  // `nombre` counts the rows kept before `limite` cuts the page: the third case keeps G2 and G1,
  // so it expects 2 although only G2 comes back.
  const Cas cas[] = {
      {{{"statut", "Tous"}, {"limite", 1}}, {"GEN-G3"}, 3},
      {{{"statut", "Tous"}, {"limite", 2}}, {"GEN-G3", "GEN-G2"}, 3},
      {{{"limite", 1}}, {"GEN-G2"}, 2},
      {{{"statut", "Tous"}, {"recherche", "clarias"}, {"limite", 1}}, {"GEN-G2"}, 2},
      {{{"espece", "Clarias"}, {"recherche", "nord"}}, {"GEN-G2"}, 1},
      {{{"statut", "Sortis"}, {"espece", "Clarias"}}, {}, 0},
  };
  for (const Cas& c : cas) {
    const Json vue = reussir("geniteurs.lire", c.arguments);
    EXPECT_EQ(codes(vue["geniteurs"]), c.codes) << c.arguments;
    EXPECT_EQ(vue["nombreLignes"], c.nombre) << c.arguments;
    EXPECT_EQ(vue["nombreTotal"], 3) << c.arguments;
    EXPECT_EQ(vue["cartes"]["actifs"]["valeur"], "2") << c.arguments;
    EXPECT_EQ(vue["cartes"]["males"]["valeur"], "1") << c.arguments;
  }
  // G1, the partner in the spawning, falls outside this one-row page, yet G2 still shows the
  // spawning and its fry.
  const Json male = reussir("geniteurs.lire", {{"limite", 1}})["geniteurs"][0];
  EXPECT_EQ(male["reproductions"], "1");
  EXPECT_EQ(male["alevins"], "800 alevin(s)");
}

TEST_F(VueGeniteurs, FicheAvecReproductionsEtSante) {
  ecrire(kCleSante, Json::parse(R"j([{"id":"S1","cible":"Géniteur","geniteurId":"G1","date":"2024-03-02",
    "type":"Traitement","statut":"Planifié","motif":"","produit":"Sel","veterinaire":"","prochainRappel":""}])j"));
  const Json fiche = reussir("geniteurs.fiche", {{"id", "G1"}});
  EXPECT_EQ(fiche["tag"], "FICHE GÉNITEUR · GEN-G1");
  EXPECT_EQ(fiche["titre"], "♀ CL-F-012 · Reine");
  // The spawning of 2024-03-01 is 9 days before 2024-03-10.
  EXPECT_EQ(fiche["figures"][3],
            Json::parse(R"j({"libelle":"Reproductions","valeur":"1","detail":"dernière il y a 9 j"})j"));
  EXPECT_EQ(fiche["identification"][2]["valeur"], "Ferme de Say · bassin : —");
  EXPECT_EQ(fiche["productivite"][1]["valeur"], "900");
  EXPECT_EQ(fiche["reproductions"][0]["partenaire"], "CL-M-001");
  EXPECT_EQ(fiche["reproductions"][0]["larvesAlevins"], "900 / 800");
  EXPECT_EQ(fiche["sante"][0]["type"], "Traitement (planifié)");
  EXPECT_EQ(fiche["sante"][0]["motifProduit"], "Sel");
  // G3 is written as dead with neither date nor reason, so both placeholders appear.
  EXPECT_EQ(reussir("geniteurs.fiche", {{"id", "G3"}})["productivite"][3]["valeur"],
            "Mort le — (sans motif)");
}

}  // namespace
}  // namespace nivoka
