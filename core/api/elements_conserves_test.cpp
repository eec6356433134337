// A list written back by any command keeps, in its place, every stored element that the readers skip:
// values that are not objects, objects without a text `id`, records of a later version.

#include <gtest/gtest.h>

#include "tests/outils/essai_noyau.h"

namespace nivoka {
namespace {

using ElementsConserves = essais::EssaiNoyau;

// What readers skip, between a record the command changes (first) and one it leaves alone (last).
Json listeAvec(Json cible) {
  // Eight elements: the target at index 0, an ordinary record at index 7, and six different shapes
  // between them, so a rewrite that drops or moves a single kind shows up in the comparison.
  return Json::array({std::move(cible),
                      5,
                      "x",
                      {{"nom", "sans id"}},
                      {{"id", 7}, {"nom", "id numérique"}},
                      nullptr,
                      Json::array({1}),
                      {{"id", "autre"}, {"nom", "Autre"}, {"code", "XXX-0009"}}});
}

// Each case stores the same mixed list under its module's key, runs one command, then compares the
// whole list in order. Only index 0 may differ.
TEST_F(ElementsConserves, UneReecritureGardeChaqueElementASaPlace) {
  enum class Effet { Suppression, Creation, Modification };
  struct Cas {
    const char* nom;
    const char* cle;
    Json cible;
    const char* commande;
    Json arguments;
    Effet effet;
  };
  const Json cible = {{"id", "cible"}, {"nom", "Cible"}, {"code", "XXX-0001"}};
  // Overlays extra fields on a copy of the base record, so `cible` stays unchanged for the other
  // cases.
  auto avec = [&](Json champs) {
    Json fiche = cible;
    fiche.update(champs);
    return fiche;
  };
  const Cas cas[] = {
      {"pisciculteurs",
       "nivoka-pisci-pisciculteurs-v1",
       cible,
       "pisciculteurs.supprimer",
       {{"id", "cible"}},
       Effet::Suppression},
      {"fermes", "nivoka-pisci-fermes-v1", cible, "fermes.supprimer", {{"id", "cible"}}, Effet::Suppression},
      {"bassins",
       "nivoka-pisci-bassins-v1",
       cible,
       "bassins.supprimer",
       {{"id", "cible"}},
       Effet::Suppression},
      {"lots", "nivoka-pisci-lots-v1", cible, "lots.supprimer", {{"id", "cible"}}, Effet::Suppression},
      {"échantillonnages",
       "nivoka-pisci-echantillonnages-v1",
       cible,
       "echantillonnages.supprimer",
       {{"id", "cible"}},
       Effet::Suppression},
      {"relevés d'eau",
       "nivoka-pisci-qualite-eau-v1",
       cible,
       "eau.supprimer",
       {{"id", "cible"}},
       Effet::Suppression},
      {"articles de stock",
       "nivoka-pisci-stocks-v1",
       cible,
       "stocks.supprimer",
       {{"id", "cible"}},
       Effet::Suppression},
      {"article de stock modifié",
       "nivoka-pisci-stocks-v1",
       avec({{"produit", "Granulé"}, {"unite", "kg"}}),
       "stocks.enregistrer",
       {{"id", "cible"}, {"article", {{"produit", "Granulé 2 mm"}, {"seuilAlerte", "5"}}}},
       Effet::Modification},
      {"santé", "nivoka-pisci-sante-v1", cible, "sante.supprimer", {{"id", "cible"}}, Effet::Suppression},
      {"finances",
       "nivoka-pisci-finances-v1",
       cible,
       "finances.supprimer",
       {{"id", "cible"}},
       Effet::Suppression},
      {"opération financière ajoutée",
       "nivoka-pisci-finances-v1",
       cible,
       "finances.enregistrer",
       {{"operation",
         {{"libelle", "Vente"}, {"montant", "100"}, {"type", "Recette"}, {"dateOperation", "2025-03-04"}}}},
       Effet::Creation},
      {"récoltes",
       "nivoka-pisci-production-v1",
       cible,
       "production.supprimer",
       {{"id", "cible"}},
       Effet::Suppression},
  };
  for (const auto& c : cas) {
    const Json stocke = listeAvec(c.cible);
    // Two keys serve two cases each (stocks and finances), so every case writes its own starting
    // list instead of relying on what the previous one left.
    ecrire(c.cle, stocke);
    const Json reponse = appeler(c.commande, c.arguments);
    ASSERT_EQ(reponse.value("ok", false), true) << c.nom << " : " << reponse.dump();
    // The expectation starts from the stored list, not from the result, so a lost or reordered
    // element cannot hide. From 8 elements, a deletion must leave 7, a creation 9 and a
    // modification 8.
    Json attendu = stocke;
    const Json apres = liste(c.cle);
    switch (c.effet) {
      case Effet::Suppression:
        attendu.erase(attendu.begin());
        break;
      case Effet::Creation:
        // The list must hold something before `apres[0]` is read: indexing an empty const list is
        // undefined.
        ASSERT_FALSE(apres.empty()) << c.nom;
        // The new record is copied from the result because its generated fields are not known
        // here. This still requires it to be at the front with the eight old elements following in
        // order.
        attendu.insert(attendu.begin(), apres[0]);
        break;
      case Effet::Modification:
        ASSERT_FALSE(apres.empty()) << c.nom;
        // Only the neighbours are checked: the changed record is taken as it came back.
        attendu[0] = apres[0];
        break;
    }
    EXPECT_EQ(apres, attendu) << c.nom;
  }
}

TEST_F(ElementsConserves, TaxesIllisiblesGardeesParLesReglagesFiscaux) {
  // Kept in storage does not mean usable: the rate given as text, the bare number and the rate of
  // 150 are left out when taxes are read, while the tax without an `id` is still read.
  const Json illisibles = Json::array({{{"id", "d"}, {"nom", "Texte"}, {"taux", "19"}},
                                       5,
                                       {{"nom", "Sans id"}, {"taux", 2}},
                                       {{"id", "t"}, {"nom", "Trop"}, {"taux", 150}}});
  Json taxes = illisibles;
  // A removable tax goes in front, so deleting it shifts every other element by one place.
  taxes.insert(taxes.begin(), Json::object({{"id", "tva"}, {"nom", "TVA"}, {"taux", 18}}));
  ecrire("nivoka-pisci-fiscalite-v1", {{"pays", "Mali"}, {"taxes", taxes}});

  ASSERT_EQ(appeler("fiscalite.ajouterTaxe", {{"nom", "Taxe locale"}, {"taux", "1"}})["ok"], true);
  ASSERT_EQ(appeler("fiscalite.retirerTaxe", {{"id", "tva"}})["ok"], true);
  ASSERT_EQ(appeler("fiscalite.retirerTaxe", {{"id", ""}})["ok"], true);
  // Sends the country alone: the stored taxes must survive a form that does not mention them.
  ASSERT_EQ(appeler("fiscalite.enregistrer", {{"pays", "Niger"}})["ok"], true);

  const Json stockees = liste("nivoka-pisci-fiscalite-v1")["taxes"];
  // Four original elements plus the added tax make 5. The size is asserted first because the loop
  // below indexes by position.
  ASSERT_EQ(stockees.size(), illisibles.size() + 1) << stockees.dump();
  for (size_t i = 0; i < illisibles.size(); ++i) EXPECT_EQ(stockees[i], illisibles[i]) << i;
  EXPECT_EQ(stockees.back()["nom"], "Taxe locale");
  // Screens and sales still see only the taxes they can compute with.
  const Json lues = appeler("fiscalite.lire")["parametres"]["taxes"];
  // Of the 5 stored elements, 2 are read back, in stored order.
  ASSERT_EQ(lues.size(), 2u);
  EXPECT_EQ(lues[0]["nom"], "Sans id");
  EXPECT_EQ(lues[1]["nom"], "Taxe locale");
}

}  // namespace
}  // namespace nivoka
