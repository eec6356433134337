/*
 * Runs the session commands through the test kernel and compares both their answers and the stored
 * list. The tests follow a session from creation to deletion, then dates typed the French way,
 * then the order of the checks. What is stored is read straight from its key, so a correct answer
 * with a wrong record still fails.
 */
#include "terrain/formations/formations.h"

#include "tests/outils/essai_noyau.h"

namespace nivoka {
namespace {

// Has to equal the key that cleDe("formations") gives, or the direct reads of the store look in
// the wrong place.
constexpr const char* kCle = "nivoka-pisci-formations-v1";

// Builds a valid form without a status. `autres` is merged last, so it can replace a default such
// as `lieu` or add a field such as `statut`.
Json session(const char* theme, const char* debut, const char* fin, Json autres = Json::object()) {
  Json champs = {
      {"theme", theme}, {"formateur", "Awa Diallo"}, {"lieu", "Say"}, {"dateDebut", debut}, {"dateFin", fin}};
  champs.update(autres);
  return champs;
}

using Formations = essais::EssaiNoyau;

TEST_F(Formations, SessionsCreeesModifieesSupprimees) {
  // A one-day session is accepted.
  EXPECT_EQ(reussir("formations.enregistrer",
                    {{"session", session(" Qualité de l'eau ", "2025-03-04", "2025-03-04")}})["message"],
            "Session enregistrée avec succès.");
  reussir("formations.enregistrer", {{"session", session("Alevins", "2025-04-01", "2025-04-03")}});
  // The id is generated, so it is set aside before the exact comparison. The remaining text shows
  // the trimmed theme, the default status and the field order.
  Json stockee = liste(kCle)[0];
  const std::string id = stockee["id"];
  stockee.erase("id");
  EXPECT_EQ(versTexteJson(stockee),
            R"({"theme":"Qualité de l'eau","formateur":"Awa Diallo","lieu":"Say",)"
            R"("dateDebut":"2025-03-04","dateFin":"2025-03-04","statut":"Planifiée"})");
  // Sending the id turns the same command into a modification; the end moves by one day and the
  // status changes.
  EXPECT_EQ(
      reussir("formations.enregistrer", {{"id", id},
                                         {"session", session("Qualité de l'eau", "2025-03-04", "2025-03-05",
                                                             {{"statut", "Terminée"}})}})["message"],
      "Session modifiée avec succès.");
  const Json vue = reussir("formations.lister");
  // Stops the test here if the size is wrong, since the next lines index into the array.
  ASSERT_EQ(vue["sessions"].size(), 2u);
  EXPECT_EQ(vue["sessions"][0]["statut"], "Terminée");
  EXPECT_EQ(vue["sessions"][0]["fin"], "05/03/2025");
  EXPECT_EQ(liste(kCle)[0]["id"], id);  // kept its place
  EXPECT_EQ(reussir("formations.supprimer", {{"id", id}})["message"], "Session supprimée avec succès.");
  EXPECT_EQ(liste(kCle).size(), 1u);
}

// The date fields send what the user typed, the French way: stored YYYY-MM-DD, a day that does not exist
// refused with the module's own message.
TEST_F(Formations, DatesTapeesALaFrancaise) {
  // A day and month without leading zeros are padded: 4/3/2025 becomes 2025-03-04.
  reussir("formations.enregistrer", {{"session", session("Eau", "4/3/2025", "05/03/2025")}});
  EXPECT_EQ(liste(kCle)[0]["dateDebut"], "2025-03-04");
  EXPECT_EQ(liste(kCle)[0]["dateFin"], "2025-03-05");
  // 31 March exists and 31 February does not, so the start date alone causes the refusal.
  EXPECT_EQ(
      erreur(appeler("formations.enregistrer", {{"session", session("Eau", "31/02/2026", "31/03/2026")}})),
      "Les dates de formation sont invalides.");
  // The refused session was not added.
  EXPECT_EQ(liste(kCle).size(), 1u);
}

TEST_F(Formations, ControlesDansLOrdre) {
  // One character over the limit of 160.
  const std::string long161(161, 'a');
  struct Cas {
    Json arguments;
    const char* message;
  };
  // The first two cases also have an empty start date, yet expect the required-fields message:
  // that check comes first. The last case has a valid form, so the unknown id is what gets
  // refused.
  const Cas cas[] = {
      {{{"session", session(" ", "", "")}}, "Veuillez renseigner tous les champs obligatoires."},
      {{{"session", session("Eau", "", "2025-03-04", {{"lieu", ""}})}},
       "Veuillez renseigner tous les champs obligatoires."},
      {{{"session", session("Eau", "", "2025-03-04")}}, "Les dates de formation sont invalides."},
      {{{"session", session("Eau", "2025-03-05", "2025-03-04")}}, "Les dates de formation sont invalides."},
      {{{"session", session(long161.c_str(), "2025-03-04", "2025-03-04")}},
       "Le thème ne doit pas dépasser 160 caractères."},
      {{{"session", session("Eau", "2025-03-04", "2025-03-04", {{"statut", "Annulée"}})}},
       "Choisissez le statut de la session parmi les trois proposés."},
      {{{"id", "disparu"}, {"session", session("Eau", "2025-03-04", "2025-03-04")}},
       "Cet enregistrement n'existe plus : rien n'a été modifié."},
  };
  for (const auto& c : cas) {
    // The arguments are printed on failure to tell which case it was.
    EXPECT_EQ(erreur(appeler("formations.enregistrer", c.arguments)), c.message) << c.arguments.dump();
  }
  // 160 letters with accents are 160 characters, not 320 bytes.
  std::string accents;
  for (int i = 0; i < 160; ++i) accents += "é";
  reussir("formations.enregistrer", {{"session", session(accents.c_str(), "2025-03-04", "2025-03-04")}});
}

}  // namespace
}  // namespace nivoka
