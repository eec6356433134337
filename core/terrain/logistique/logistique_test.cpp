/*
 * Runs the delivery commands by name and checks their replies and the stored list. The first test
 * creates two deliveries, edits one, then checks the counters and display texts before deleting
 * it. The second sends faulty forms, expects the message of the first failed check for each, and
 * confirms that nothing was stored.
 */
#include "terrain/logistique/logistique.h"

#include "tests/outils/essai_noyau.h"

namespace nivoka {
namespace {

constexpr const char* kCle = "nivoka-pisci-logistique-v1";

// Sets only the four required fields, so a test that adds nothing exercises the empty texts and
// the default status. `autres` is merged last and can replace these values.
Json livraison(Json autres = Json::object()) {
  Json champs = {{"date", "2025-03-04"},
                 {"reference", "BL-2026-001"},
                 {"produit", "Alevins"},
                 {"destination", "Niamey"}};
  champs.update(autres);
  return champs;
}

using Logistique = essais::EssaiNoyau;

TEST_F(Logistique, LivraisonsEtTrajets) {
  EXPECT_EQ(
      reussir("logistique.enregistrer",
              {{"livraison", livraison({{"quantite", " 25 têtes "}, {"produit", " Alevins "}})}})["message"],
      "Livraison enregistrée avec succès.");
  reussir("logistique.enregistrer", {{"livraison", livraison({{"reference", "BL-2"},
                                                              {"quantite", "300 kg"},
                                                              {"origine", "Dakoro"},
                                                              {"transporteur", "Ali"}})}});
  const Json stockees = liste(kCle);
  const std::string id = stockees[0]["id"];
  // The id is generated, so the expected text is built around the one just read. Exact text also
  // checks that the id comes last and that omitted fields are stored empty.
  EXPECT_EQ(versTexteJson(stockees[0]),
            R"({"date":"2025-03-04","reference":"BL-2026-001","produit":"Alevins",)"
            R"("quantite":"25 têtes","origine":"","destination":"Niamey","transporteur":"",)"
            R"("statut":"Planifiée","observations":"","id":")" +
                id + R"("})");
  EXPECT_EQ(reussir("logistique.enregistrer",
                    {{"id", id},
                     {"livraison", livraison({{"statut", "Livrée"}, {"quantite", "25 têtes"}})}})["message"],
            "Livraison modifiée avec succès.");
  const Json vue = reussir("logistique.lister");
  // One delivery is now "Livrée" and the other keeps the default "Planifiée", hence 1 and 1 out of
  // 2. The exact comparison also shows that cancelled deliveries get no card.
  EXPECT_EQ(vue["cartes"], Json::parse(R"({"total":2,"Planifiée":1,"En cours":0,"Livrée":1})"));
  // This delivery was saved without an origin or a transporter, so both show a dash.
  EXPECT_EQ(vue["livraisons"][0]["trajet"], "— → Niamey");
  EXPECT_EQ(vue["livraisons"][0]["produitQuantite"], "Alevins · 25 têtes");
  EXPECT_EQ(vue["livraisons"][0]["transporteur"], "—");
  EXPECT_EQ(vue["livraisons"][1]["trajet"], "Dakoro → Niamey");
  EXPECT_EQ(reussir("logistique.supprimer", {{"id", id}})["message"], "Livraison supprimée.");
  EXPECT_EQ(liste(kCle).size(), 1u);
}

TEST_F(Logistique, ControlesDansLOrdre) {
  struct Cas {
    Json livraison;
    const char* message;
  };
  // The first row has both an empty date and an unknown status, and the missing field must win.
  // 2025-02-30 has the right shape but is no real day, so it passes the required fields and fails
  // the date check.
  const Cas cas[] = {
      {livraison({{"date", ""}, {"statut", "Perdue"}}),
       "Veuillez renseigner la date, la référence, le produit et la destination."},
      {livraison({{"reference", " "}}),
       "Veuillez renseigner la date, la référence, le produit et la destination."},
      {livraison({{"produit", ""}}),
       "Veuillez renseigner la date, la référence, le produit et la destination."},
      {livraison({{"destination", ""}}),
       "Veuillez renseigner la date, la référence, le produit et la destination."},
      {livraison({{"date", "2025-02-30"}}), "La date de livraison n'est pas une date valide."},
      {livraison({{"statut", "Perdue"}}), "Choisissez le statut de livraison parmi les quatre proposés."},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(erreur(appeler("logistique.enregistrer", {{"livraison", c.livraison}})), c.message)
        << c.livraison.dump();
  }
  // No refused form may have created the list.
  EXPECT_FALSE(texte(kCle));
}

}  // namespace
}  // namespace nivoka
