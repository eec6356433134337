/*
 * Exercises the name and unit normalisation, then the "national.lire" command from end to end on a
 * small register. The fixture writes six collections whose spellings, units and links differ on
 * purpose, and the tests compare the formatted answer with totals that can be worked out by hand
 * from those records. The first fixture test reads without filters; the second adds region,
 * department, sector and species filters, then checks the refusals. Changing one fixture record
 * usually shifts several expected values.
 */
#include "pilotage/national/territoire.h"
#include "production/essai_production.h"
#include "stockage/texte_fr.h"

namespace nivoka {
namespace {

using namespace essais;

TEST(Territoire, FormeNormaleEtUnites) {
  // Case, accents, both apostrophes, repeated blanks, tabs and the no-break space must not
  // separate two spellings: the two N'Guigmi entries end up as the same "n guigmi".
  const std::pair<const char*, const char*> formes[] = {{"  TILLABÉRI ", "tillaberi"},
                                                        {"N’Guigmi", "n guigmi"},
                                                        {"N'Guigmi", "n guigmi"},
                                                        {"Birni  N'Konni", "birni n konni"},
                                                        {"\tDosso\u00A0", "dosso"}};
  for (const auto& [nom, forme] : formes) EXPECT_EQ(formeNormale(nom), forme) << nom;
  // Singular, plural and abbreviation share one label, and a blank unit gets a label of its own
  // instead of an empty string.
  const std::pair<const char*, const char*> unites[] = {
      {"t", "tonnes"},        {" Tonne ", "tonnes"},         {"SACS", "sacs"}, {"sac", "sacs"}, {"Kg", "kg"},
      {" unités ", "unités"}, {"  ", "unité non renseignée"}};
  for (const auto& [unite, libelle] : unites) EXPECT_EQ(libelleUnite(unite), libelle) << unite;
}

// Two regions: Tillabéri (farm f1 of farmer p1, typed two ways) and Dosso (farmer p2, whose farm is gone).
class National : public EssaiProduction {
 protected:
  void SetUp() override {
    EssaiProduction::SetUp();
    // p1 and p3 spell the same region differently, so counting two farmers in Tillabéri depends on
    // comparing normal forms.
    ecrire(kClePisciculteurs, Json::array({{{"id", "p1"}, {"region", "tillaberi"}, {"commune", "Say"}},
                                           {{"id", "p2"}, {"region", "Dosso"}, {"commune", "Gaya"}},
                                           {{"id", "p3"}, {"region", "TILLABÉRI "}, {"commune", "Kollo"}}}));
    // The areas are a text with a decimal comma and a number, to cover both ways of reading
    // "superficie". No farm belongs to p2, which leaves Dosso with a farmer but no site.
    ecrire(kCleFermes, Json::array({{{"id", "f1"},
                                     {"pisciculteurId", "p1"},
                                     {"region", "TILLABÉRI "},
                                     {"departement", "Say"},
                                     {"commune", "say"},
                                     {"superficie", "1,5"}},
                                    {{"id", "f3"},
                                     {"pisciculteurId", "p3"},
                                     {"region", "Tillabéri"},
                                     {"departement", "Kollo"},
                                     {"commune", "Kollo"},
                                     {"superficie", 2}}}));
    ecrire(kCleBassins, Json::array({bassinEssai("B1", "BAS-0001", "Étang 1")}));
    // L1 and L2 do not name a farm here and keep the helper's; L3 is moved to f3, so the fish are
    // spread over two departments.
    ecrire(
        kCleLots,
        Json::array({lotEssai("L1", "LOT-0001", "B1"),
                     lotEssai("L2", "LOT-0002", "B1", {{"espece", "Clarias"}, {"nombreInitial", 300}}),
                     lotEssai("L3", "LOT-0003", "B1",
                              {{"espece", "Heterobranchus"}, {"fermeId", "f3"}, {"nombreInitial", 200}})}));
    // R1 and R2 are the same product in different units, R2 with a trailing blank in its name. R3
    // has no lot and a farm id that matches nothing, leaving its farmer as the sole link to a
    // place.
    ecrire(kCleRecoltes, Json::array({{{"id", "R1"},
                                       {"fermeId", "f1"},
                                       {"lotId", "L1"},
                                       {"produit", "Tilapia frais"},
                                       {"quantite", 2},
                                       {"unite", "t"}},
                                      {{"id", "R2"},
                                       {"fermeId", "f1"},
                                       {"lotId", "L1"},
                                       {"produit", "Tilapia frais "},
                                       {"quantite", 500},
                                       {"unite", "kg"}},
                                      {{"id", "R3"},
                                       {"fermeId", "gone"},
                                       {"pisciculteurId", "p2"},
                                       {"produit", "Silure fumé"},
                                       {"quantite", "1 200"},
                                       {"unite", "kg"}},
                                      {{"id", "R4"},
                                       {"fermeId", "f3"},
                                       {"lotId", "L3"},
                                       {"produit", "Silure fumé"},
                                       {"quantite", 30},
                                       {"unite", "kg"}}}));
    ecrire(kCleStocks, Json::array({{{"id", "S1"},
                                     {"produit", "Granulé"},
                                     {"quantite", 5},
                                     {"unite", "sac"},
                                     {"seuilAlerte", 10}}}));
  }
  Json lire(const Json& filtres = Json::object()) { return reussir("national.lire", filtres); }
  // Keeps just the displayed values, in card order: farmers, farms, area, fish, harvests, stock
  // alerts.
  static std::vector<std::string> valeurs(const Json& cartes) {
    std::vector<std::string> v;
    for (const Json& carte : cartes) v.push_back(carte["valeur"]);
    return v;
  }
};

TEST_F(National, ToutesFilieres) {
  const Json vue = lire();
  EXPECT_EQ(valeurs(vue["cartes"]), (std::vector<std::string>{"3", "2", "3,5", "1\u202F500", "4", "1"}));
  EXPECT_EQ(vue["cartes"][3]["detail"], "3 lot(s) · toutes espèces");
  EXPECT_EQ(vue["cartes"][5]["detail"], "Seuils du registre");
  // Smoked catfish adds R3 and R4, 1200 + 30 = 1230 kg. Tonnes and kilograms stay on separate
  // lines, and the order follows the bare number, so 500 kg comes before 2 tonnes.
  EXPECT_EQ(vue["recoltes"], Json::parse("[{\"cle\":\"Silure fumé · kg\",\"valeur\":\"1\u202F230\"},"
                                         "{\"cle\":\"Tilapia frais · kg\",\"valeur\":\"500\"},"
                                         "{\"cle\":\"Tilapia frais · tonnes\",\"valeur\":\"2\"}]"));
  EXPECT_EQ(vue["especes"][0], Json::parse("{\"espece\":\"Tilapia\",\"valeur\":\"1\u202F000 poisson(s)\"}"));
  EXPECT_EQ(vue["especes"].size(), 3u);
  const Json& regions = vue["regions"];
  // The eight regions are listed even when the register holds nothing for them, as Agadez shows.
  ASSERT_EQ(regions.size(), 8u);
  EXPECT_EQ(regions[0],
            Json::parse(R"({"region":"Agadez","pisciculteurs":"0","fermes":"0","poissons":"0","part":0.0,
                                        "couverture":"Non renseigné","renseigne":false})"));
  EXPECT_EQ(regions[2]["couverture"], "Données locales") << "Dosso : un pisciculteur";
  EXPECT_EQ(regions[6]["pisciculteurs"], "2");
  EXPECT_EQ(regions[6]["poissons"], "1\u202F500");
  // The share is relative to the region with the most fish, here 1500 / 1500.
  EXPECT_EQ(regions[6]["part"], 1.0);
  EXPECT_EQ(vue["stocks"]["resume"], "1 ligne(s) de stock · 1 alerte(s) au regard des seuils enregistrés.");
  EXPECT_EQ(vue["stocks"]["alertes"], Json::array({"⚠️ Granulé — 5 sacs · Seuil : 10 sacs"}));
  EXPECT_EQ(vue["choix"]["departements"], Json::array({"Kollo", "Say"}));
  EXPECT_EQ(vue["choix"]["especes"], Json::array({"Clarias", "Heterobranchus", "Tilapia"}));
  // Six is the number of collections written by SetUp; a request that stored something under a new
  // key would raise it.
  EXPECT_EQ(magasin().cles().size(), 6u) << "une requête n'écrit rien";
}

TEST_F(National, RegionDepartementEtFiliere) {
  // The farm of R3 is gone: its farmer's region, Dosso, locates it.
  Json vue = lire({{"region", "Dosso"}});
  // Dosso has p2 and the harvest R3, but no farm, hence no area and no fish. The stock card shows
  // a dash because stocks have no place.
  EXPECT_EQ(valeurs(vue["cartes"]), (std::vector<std::string>{"1", "0", "0", "0", "1", "—"}));
  EXPECT_EQ(vue["cartes"][5]["detail"], "Non ventilables par territoire");
  EXPECT_TRUE(vue["stocks"]["explication"].is_string());
  EXPECT_EQ(vue["regions"][6]["poissons"], "1\u202F500") << "le tableau régional ignore les filtres";

  // A farmer matches a department through his farms.
  vue = lire({{"region", "Tillabéri"}, {"departement", "kollo"}});
  // Kollo is reached through f3: farmer p3, area 2, the 200 fish of L3 and the harvest R4. The
  // lower-case filter also shows that departments are compared in normal form.
  EXPECT_EQ(valeurs(vue["cartes"]), (std::vector<std::string>{"1", "1", "2", "200", "1", "—"}));
  // The farm says "say" and the farmer "Say"; farms are added first, so their spelling is the one
  // kept.
  EXPECT_EQ(lire({{"departement", "Say"}})["choix"]["communes"], Json::array({"say"}));

  vue = lire({{"secteur", "silures"}});
  // L2 and L3 give 300 + 200 = 500; the Tilapia lot is left out.
  EXPECT_EQ(vue["cartes"][3]["valeur"], "500");
  EXPECT_EQ(vue["cartes"][3]["detail"], "2 lot(s) · Silures");
  // R1 and R2 come from a Tilapia lot and R3 has no lot to give it a species, which leaves R4.
  EXPECT_EQ(vue["cartes"][4]["valeur"], "1") << "une récolte sans lot est écartée";
  EXPECT_EQ(vue["recoltes"], Json::parse(R"([{"cle":"Silure fumé · kg","valeur":"30"}])"));
  EXPECT_EQ(vue["choix"]["especes"], Json::array({"Clarias", "Heterobranchus"}));
  EXPECT_EQ(lire({{"espece", "clarias"}})["cartes"][3]["valeur"], "300");

  // This sector gets a sentence in place of the totals, and the count is 0 because the fixture
  // writes no such operations.
  vue = lire({{"secteur", "transformation"}});
  EXPECT_EQ(
      vue["transformation"],
      "0 opération(s) de transformation présentes dans le registre local (non ventilés géographiquement).");
  // Unknown sectors and regions are refused with a message instead of returning an empty result.
  EXPECT_EQ(erreur(appeler("national.lire", {{"secteur", "crevettes"}})), "Filière inconnue.");
  EXPECT_EQ(erreur(appeler("national.lire", {{"region", "Bamako"}})),
            "Région inconnue : choisissez l'une des huit régions du Niger.");
}

}  // namespace
}  // namespace nivoka
