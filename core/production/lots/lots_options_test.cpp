#include "production/lots/lots_options.h"

#include <cstdio>

#include "production/essai_production.h"

namespace nivoka {
namespace {

using namespace essais;

// The searchable choices of the forms, answered a page at a time from the derived tables.
class OptionsFormulaires : public EssaiProduction {
 protected:
  // LOT-0001 to LOT-0075 running (a Clarias every tenth), then LOT-0076 to LOT-0080 harvested.
  void SetUp() override {
    EssaiProduction::SetUp();
    Json lots = Json::array();
    for (int numero = 1; numero <= 80; ++numero) {
      char code[16];
      std::snprintf(code, sizeof code, "LOT-%04d", numero);
      const std::string id = "L" + std::to_string(numero);
      Json autres = numero > 75 ? Json{{"statut", "Récolté"}, {"dateFin", "2024-03-01"}} : Json::object();
      if (numero % 10 == 0) autres["espece"] = "Clarias";
      lots.push_back(lotEssai(id.c_str(), code, "A", autres));
    }
    ecrire(kCleLots, lots);
    ecrire(kCleBassins,
           Json::array({bassinEssai("A", "BAS-0001", "Étang A"),
                        bassinEssai("B", "BAS-0002", "Étang Béli", {{"fermeId", "f2"}}),
                        bassinEssai("H", "BAS-0003", "Bac hors service", {{"statut", "Inactif"}})}));
  }
  std::vector<std::string> valeurs(const Json& reponse) {
    std::vector<std::string> liste;
    for (const Json& option : reponse["options"]) liste.push_back(option["valeur"]);
    return liste;
  }
};

TEST_F(OptionsFormulaires, LotsEnCoursUnePageALaFoisAvecLeurNombre) {
  struct Cas {
    Json arguments;
    size_t nombreTotal, nombreOptions;
    std::string premier;
  };
  const Cas cas[] = {
      {Json::object(), 75, 30, "L1"},                    // running ones only: 76 to 80 are harvested
      {{{"page", 1}}, 75, 30, "L31"},                    // the next page follows in list order
      {{{"page", 2}}, 75, 15, "L61"},                    // the last one holds the rest
      {{{"page", 9}}, 75, 0, ""},                        // past the end: none, the count stays
      {{{"recherche", "  lot-000"}}, 9, 9, "L1"},        // trimmed, lower-cased, in the code
      {{{"recherche", "CLARIAS"}}, 7, 7, "L10"},         // in the species; L80 is harvested
      {{{"recherche", "lot-0077"}}, 0, 0, ""},           // a harvested batch is not offered
      {{{"valeur", "L77"}}, 1, 1, "L77"},                // but an edited record still names it
      {{{"valeur", "inconnu"}, {"page", 3}}, 0, 0, ""},  // a value gone: nothing
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.arguments.dump());
    const Json reponse = reussir("echantillonnages.options", c.arguments);
    EXPECT_EQ(reponse["nombreTotal"], c.nombreTotal);
    ASSERT_EQ(reponse["options"].size(), c.nombreOptions);
    if (c.nombreOptions > 0) {
      EXPECT_EQ(reponse["options"][0]["valeur"], c.premier);
    }
  }
  EXPECT_EQ(reussir("echantillonnages.options", {{"valeur", "L77"}})["options"][0]["libelle"],
            "LOT-0077 · Lot LOT-0077 · Tilapia");
}

TEST_F(OptionsFormulaires, BassinsActifsAvecLeurEtatEtFermesCherchees) {
  // Inactive ponds are never offered; a search looks in the code and name, accents kept.
  EXPECT_EQ(valeurs(reussir("lots.options")), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(reussir("lots.options", {{"recherche", "BÉLI"}})["options"],
            Json::parse(R"([{"valeur":"B","libelle":"BAS-0002 · Étang Béli · Disponible","fermeId":"f2"}])"));
  EXPECT_EQ(reussir("lots.options", {{"recherche", "hors service"}})["nombreTotal"], 0);
  EXPECT_EQ(reussir("eau.options", {{"recherche", "bas-0001"}})["options"][0]["espece"], "Tilapia");
  EXPECT_EQ(reussir("geniteurs.options")["options"][1],
            Json({{"valeur", "B"}, {"libelle", "BAS-0002 · Étang Béli"}}));
  EXPECT_EQ(reussir("geniteurs.options", {{"champ", "fermeId"}})["nombreTotal"], 2);
  EXPECT_EQ(reussir("reproduction.options", {{"recherche", "bas-0001"}})["options"][0]["libelle"],
            "BAS-0001 · Étang A · En production");
  // A transfer is offered every active pond but its own.
  EXPECT_EQ(valeurs(reussir("lots.destinations", {{"id", "L1"}})), std::vector<std::string>{"B"});
  // Farms by code or name.
  EXPECT_EQ(reussir("fermes.options")["nombreTotal"], 2);
  EXPECT_EQ(reussir("fermes.options", {{"recherche", "gaya"}})["options"],
            Json::parse(R"([{"valeur":"f2","libelle":"FRM-0002 · Ferme de Gaya","pisciculteurId":""}])"));
  EXPECT_EQ(valeurs(reussir("fermes.options", {{"recherche", "FRM-0001"}})), std::vector<std::string>{"f1"});
  EXPECT_EQ(valeurs(reussir("fermes.options", {{"valeur", "f2"}})), std::vector<std::string>{"f2"});
}

}  // namespace
}  // namespace nivoka
