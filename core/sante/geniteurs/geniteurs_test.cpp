/*
 * Exercises the broodstock commands against a test store, plus the age text on its own. Most tests
 * write the registers directly, call a command by name or through a helper, then compare the exact
 * message and what is stored afterwards. The dates rely on the fixture's clock standing at
 * 2024-03-10: that day is accepted as today and the next one is refused as future.
 */
#include "sante/geniteurs/geniteurs.h"

#include "sante/geniteurs/essai_geniteurs.h"
#include "stockage/dates.h"

namespace nivoka {
namespace {

using namespace essais;

TEST(AgeLisible, JoursMoisEtAns) {
  const std::string aujourdhui = "2025-06-10";
  // Ages stay in days up to 59, in months up to 23, then in years and months. The two years before
  // 2025-06-10 hold 29 February 2024 and last 731 days, so 730 is still "23 mois". A negative
  // count gives a birth date in the future, shown as a dash.
  const struct {
    long jours;
    const char* attendu;
  } cas[] = {{0, "0 j"},       {45, "45 j"},   {59, "59 j"},          {60, "1 mois"}, {400, "13 mois"},
             {730, "23 mois"}, {731, "2 ans"}, {800, "2 ans 2 mois"}, {-1, "—"}};
  for (const auto& c : cas) {
    EXPECT_EQ(ageLisible(ajouterJours(aujourdhui, -static_cast<double>(c.jours)), aujourdhui), c.attendu)
        << c.jours;
  }
  EXPECT_EQ(ageLisible("", aujourdhui), "—");
  // Well formed, but no such day exists: it must read as unknown rather than roll over to March.
  EXPECT_EQ(ageLisible("2024-02-30", aujourdhui), "—");
}

class Geniteurs : public EssaiGeniteurs {};

// Several forms carry more than one fault, so the expected message also fixes which check comes
// first. The third, for instance, has an empty farm and a negative weight, and the farm is named.
TEST_F(Geniteurs, RefusDansLOrdre) {
  // An exited breeder, so that the second case meets an identifier still held by a card out of the
  // stock.
  ecrire(kCleGeniteurs, Json::array({geniteurEssai("G1", "CL-F-012", "Femelle", "Clarias",
                                                   {{"statut", "Réformé"}, {"dateSortie", "2024-02-01"}})}));
  const struct {
    Json formulaire;
    const char* message;
  } cas[] = {
      {{{"identifiant", "  "}, {"fermeId", ""}, {"poids", "x"}},
       "L’identifiant (marque, étiquette ou puce) est obligatoire."},
      // Exited breeders keep their identifier; compared trimmed and lower-cased.
      {{{"identifiant", " cl-f-012 "}, {"fermeId", ""}},
       "Cet identifiant est déjà attribué à un autre géniteur."},
      {{{"identifiant", "A"}, {"fermeId", ""}, {"poids", "-1"}}, "Rattachez le géniteur à une ferme."},
      {{{"identifiant", "A"}, {"poids", "-1"}, {"dateNaissance", "2024-03-11"}}, "Poids invalide."},
      {{{"identifiant", "A"}, {"poids", "7abc"}}, "Poids invalide."},
      {{{"identifiant", "A"}, {"poids", "1e308"}, {"bassinId", "B3"}},
       "Poids : valeur trop élevée (100\u202F000 g au plus)."},
      {{{"identifiant", "A"},
        {"poids", "1250,5"},
        {"dateNaissance", "2024-03-11"},
        {"dateEntree", "2024-01-01"}},
       "La date de naissance ne peut pas être dans le futur."},
      {{{"identifiant", "A"},
        {"dateNaissance", "2024-02-01"},
        {"dateEntree", "2024-01-31"},
        {"bassinId", "B3"}},
       "La date d’entrée doit suivre la date de naissance."},
      {{{"identifiant", "A"}, {"bassinId", "B3"}}, "Le bassin choisi doit être actif."},
      {{{"identifiant", "A"}, {"bassinId", "X"}}, "Le bassin choisi doit être actif."},
  };
  // The stored text is compared before and after the whole series: a refusal must leave it
  // identical.
  const auto avant = texte(kCleGeniteurs);
  for (const auto& c : cas)
    EXPECT_EQ(erreur(enregistrerGeniteur(c.formulaire)), c.message) << c.formulaire.dump();
  EXPECT_EQ(texte(kCleGeniteurs), avant);
}

TEST_F(Geniteurs, NouvelleFicheEnregistreeTelleQueSaisie) {
  // Blanks around the texts, a decimal comma and today's date as birth date are all accepted; the
  // assertions below check their stored form.
  const Json reponse = enregistrerGeniteur({{"identifiant", " CL-M-003 "},
                                            {"nom", " Roi "},
                                            {"sexe", "Mâle"},
                                            {"souche", " Souche hollandaise "},
                                            {"poids", "1250,5"},
                                            {"dateNaissance", "2024-03-10"},
                                            {"naissanceEstimee", true},
                                            {"bassinId", "B2"}});
  EXPECT_EQ(reponse["message"], "Géniteur GEN-0001 enregistré.");
  // A new card is inserted at the front, so index 0 is the one just created.
  const Json fiche = liste(kCleGeniteurs)[0];
  EXPECT_EQ(fiche["identifiant"], "CL-M-003");
  EXPECT_EQ(fiche["nom"], "Roi");
  EXPECT_EQ(fiche["souche"], "Souche hollandaise");
  EXPECT_EQ(fiche["poids"], 1250.5);
  EXPECT_EQ(fiche["naissanceEstimee"], true);
  // The pond of another farm brings its farm.
  EXPECT_EQ(fiche["fermeId"], "f2");
  EXPECT_EQ(fiche["statut"], "Actif");
  EXPECT_EQ(fiche["dateSortie"], "");
  // Holds because both stamps come from a single reading of the clock.
  EXPECT_EQ(fiche["createdAt"], fiche["updatedAt"]);
  // Moved to a pond of farm f1 later, it takes that farm again.
  reussir(
      "geniteurs.enregistrer",
      {{"id", fiche["id"]},
       {"geniteur",
        formulaire({{"identifiant", "CL-M-003"}, {"sexe", "Mâle"}, {"fermeId", "f2"}, {"bassinId", "B1"}})}});
  EXPECT_EQ(liste(kCleGeniteurs)[0]["fermeId"], "f1");
}

// A female with one spawning keeps her species and sex and her card; she may still leave the stock.
TEST_F(Geniteurs, FemelleAvecPonteGardeSonIdentite) {
  ecrire(kCleGeniteurs, Json::array({geniteurEssai("G1", "CL-F-012", "Femelle")}));
  // The spawning failed, yet it counts as history all the same: only the reference to the breeder
  // matters.
  ecrire(kCleReproduction,
         Json::array({{{"id", "P1"}, {"code", "PON-0001"}, {"femelleId", "G1"}, {"issue", "Échec"}}}));
  // One change at a time, so that sex and species are each shown to be locked on their own.
  for (const Json& changement : {Json{{"sexe", "Mâle"}}, Json{{"espece", "Tilapia"}}}) {
    EXPECT_EQ(erreur(enregistrerGeniteur(changement, "G1")),
              "Géniteur avec historique : espèce et sexe non modifiables.");
  }
  // A form that leaves species and sex as stored is accepted despite the history.
  EXPECT_EQ(reussir("geniteurs.enregistrer",
                    {{"id", "G1"}, {"geniteur", formulaire({{"nom", "Reine"}})}})["message"],
            "Fiche géniteur modifiée.");
  EXPECT_EQ(
      erreur(appeler("geniteurs.supprimer", {{"id", "G1"}})),
      "Suppression refusée : 1 enregistrement(s) liés (santé, reproductions). Déclarez plutôt une sortie.");
  // Confirming does not force the deletion; the answer is only shorter, without the number of
  // links.
  EXPECT_EQ(erreur(appeler("geniteurs.supprimer", {{"id", "G1"}, {"confirme", true}})),
            "Suppression refusée : historique lié.");
  EXPECT_EQ(
      reussir(
          "geniteurs.sortie",
          {{"id", "G1"}, {"motif", "Vendu"}, {"date", "2024-03-10"}, {"precisions", " à Gaya "}})["message"],
      "Sortie enregistrée : CL-F-012 · Reine (Vendu).");
  const Json fiche = liste(kCleGeniteurs)[0];
  EXPECT_EQ(fiche["statut"], "Vendu");
  EXPECT_EQ(fiche["motifSortie"], "à Gaya");
  // Editing never changes the status.
  reussir("geniteurs.enregistrer", {{"id", "G1"}, {"geniteur", formulaire({{"nom", "Reine"}})}});
  EXPECT_EQ(liste(kCleGeniteurs)[0]["statut"], "Vendu");
  EXPECT_EQ(reussir("geniteurs.reintegrer", {{"id", "G1"}})["message"], "Géniteur réintégré.");
  // Reinstating restores the status and clears the exit date, so no trace of the sale stays on an
  // active card.
  EXPECT_EQ(liste(kCleGeniteurs)[0]["statut"], "Actif");
  EXPECT_EQ(liste(kCleGeniteurs)[0]["dateSortie"], "");
}

TEST_F(Geniteurs, LiensComptesDansLaSanteEtLesVentes) {
  // G1 is named once in each register, as health target, as buyer's line and as male of a
  // spawning: 1 + 1 + 1 gives the 3 of the message. G2 has no link and can go.
  ecrire(kCleGeniteurs, Json::array({geniteurEssai("G1", "A", "Mâle"), geniteurEssai("G2", "B", "Mâle")}));
  ecrire(kCleSante, Json::array({{{"id", "S1"}, {"cible", "Géniteur"}, {"geniteurId", "G1"}}}));
  ecrire(kCleVentes, Json::array({{{"id", "V1"}, {"geniteurId", "G1"}}}));
  ecrire(kCleReproduction, Json::array({{{"id", "P1"}, {"femelleId", "X"}, {"maleId", "G1"}}}));
  EXPECT_EQ(
      erreur(appeler("geniteurs.supprimer", {{"id", "G1"}})),
      "Suppression refusée : 3 enregistrement(s) liés (santé, reproductions). Déclarez plutôt une sortie.");
  EXPECT_EQ(reussir("geniteurs.supprimer", {{"id", "G2"}})["confirmation"]["texte"],
            "La fiche B sera supprimée de cet ordinateur.");
  // The first call only asked for confirmation; both cards must still be there.
  EXPECT_EQ(liste(kCleGeniteurs).size(), 2u);
  EXPECT_EQ(reussir("geniteurs.supprimer", {{"id", "G2"}, {"confirme", true}})["message"],
            "Fiche supprimée.");
  EXPECT_EQ(codes(liste(kCleGeniteurs)), std::vector<std::string>{"GEN-G1"});
}

// A register that cannot be read may hold links: the card is kept.
TEST_F(Geniteurs, SuppressionRefuseeQuandUnRegistreEstIllisible) {
  // One register at a time is made unreadable, which shows that each of the three alone is enough
  // to block.
  for (std::string_view cle : {kCleSante, kCleReproduction, kCleVentes}) {
    ecrire(kCleGeniteurs, Json::array({geniteurEssai("G1", "A", "Mâle")}));
    ecrireIllisible(cle, Illisible::Texte);
    // Neither answer gives a number, since the count is unknown.
    for (bool confirme : {false, true}) {
      EXPECT_EQ(erreur(appeler("geniteurs.supprimer", {{"id", "G1"}, {"confirme", confirme}})),
                "Suppression refusée : historique lié.")
          << cle;
    }
    // The stored sex is "Mâle", so this is a change of identity and needs the links too.
    EXPECT_EQ(erreur(enregistrerGeniteur({{"identifiant", "A"}, {"sexe", "Femelle"}}, "G1")),
              "Géniteur avec historique : espèce et sexe non modifiables.");
    // Makes the register readable again, otherwise the next turn would not test its own register
    // alone.
    ecrire(cle, Json::array());
  }
}

TEST_F(Geniteurs, SortieDateeAuPlusTotLeJourDEntree) {
  ecrire(kCleGeniteurs, Json::array({geniteurEssai("G1", "A", "Mâle")}));
  // In turn: the day before entry, tomorrow, no date, and a day that does not exist.
  for (const char* date : {"2023-12-31", "2024-03-11", "", "2024-02-30"}) {
    EXPECT_EQ(erreur(appeler("geniteurs.sortie", {{"id", "G1"}, {"motif", "Mort"}, {"date", date}})),
              "Date de sortie invalide.")
        << date;
  }
  EXPECT_EQ(liste(kCleGeniteurs)[0]["statut"], "Actif");
  // The entry day itself is the earliest date accepted.
  reussir("geniteurs.sortie", {{"id", "G1"}, {"motif", "Mort"}, {"date", "2024-01-01"}});
  EXPECT_EQ(liste(kCleGeniteurs)[0]["dateSortie"], "2024-01-01");
}

// What this version does not read stays where it was; an unreadable list is never replaced.
TEST_F(Geniteurs, ListeReecriteAvecTousSesElements) {
  // A bare number and an object without id stand in the list; commands must step over them and
  // write them back.
  ecrire(kCleGeniteurs, Json::array({42, {{"nom", "sans id"}}, geniteurEssai("G1", "A", "Mâle")}));
  reussir("geniteurs.sortie", {{"id", "G1"}, {"motif", "Perdu"}, {"date", "2024-03-10"}});
  enregistrerGeniteur({{"identifiant", "B"}});
  const Json stockes = liste(kCleGeniteurs);
  // The new card comes first and the three older elements keep their order behind it.
  ASSERT_EQ(stockes.size(), 4u);
  EXPECT_EQ(stockes[0]["identifiant"], "B");
  EXPECT_EQ(stockes[1], 42);
  EXPECT_EQ(stockes[2], Json({{"nom", "sans id"}}));
  EXPECT_EQ(stockes[3]["statut"], "Perdu");

  ecrireIllisible(kCleGeniteurs, Illisible::Texte);
  const std::string echec = "Erreur : impossible de sauvegarder. Les modifications n’ont pas été appliquées.";
  EXPECT_EQ(erreur(enregistrerGeniteur({{"identifiant", "C"}})), echec);
  EXPECT_EQ(erreur(appeler("geniteurs.reintegrer", {{"id", "G1"}})), echec);
  // The unreadable text is still there word for word after both refused commands.
  EXPECT_EQ(texte(kCleGeniteurs), "pas du JSON");
  // Reading still succeeds on such a list, with a warning in place of the breeders.
  EXPECT_EQ(reussir("geniteurs.lire")["avertissement"],
            "La liste enregistrée des géniteurs est illisible : elle n’est pas modifiée.");

  ecrire(kCleGeniteurs, Json::array());
  // Here the list reads well and only the write fails, which must give the same message.
  refuserEcritures(kCleGeniteurs);
  EXPECT_EQ(erreur(enregistrerGeniteur({{"identifiant", "C"}})), echec);
}

// The health form offers the active breeders kept here.
TEST_F(Geniteurs, LaSanteTrouveLesGeniteurs) {
  enregistrerGeniteur({{"identifiant", "CL-F-012"}, {"nom", "Reine"}});
  enregistrerGeniteur({{"identifiant", "CL-M-001"}, {"sexe", "Mâle"}});
  // Index 0 is the male, created last; he leaves, so the female is the breeder still offered.
  const std::string id = liste(kCleGeniteurs)[0]["id"];
  reussir("geniteurs.sortie", {{"id", id}, {"motif", "Mort"}, {"date", "2024-03-10"}});
  const Json offerts = reussir("sante.choix")["choix"]["geniteurs"];
  // Two entries for one remaining breeder: hers is the second.
  ASSERT_EQ(offerts.size(), 2u);
  EXPECT_EQ(offerts[1]["libelle"], "CL-F-012 · Reine · Clarias femelle");
}

// A breeder's farm is its pond's, or the one the card names, which must be stored.
TEST_F(Geniteurs, FermeInconnueRefusee) {
  EXPECT_EQ(erreur(enregistrerGeniteur({{"fermeId", "disparue"}})), "Ferme inconnue.");
  // No value at all: the refused creation did not even store an empty list.
  EXPECT_FALSE(texte(kCleGeniteurs).has_value());
  // The same unknown farm passes once a pond is chosen, because the pond's farm takes its place.
  reussir("geniteurs.enregistrer", {{"geniteur", formulaire({{"fermeId", "disparue"}, {"bassinId", "B2"}})}});
  EXPECT_EQ(liste(kCleGeniteurs)[0]["fermeId"], "f2");
}

}  // namespace
}  // namespace nivoka
