/*
 * Checks how the host's own commands are recognised, sorted and answered. Each test that runs
 * commands builds a CommandesHote from reglagesEssai, asks connait and ecritDesFichiers about
 * names, then compares the envelope that executer returns. File commands write to a temporary
 * folder, which shows both what an accepted request leaves on disk and that a refused one leaves
 * nothing.
 */
#include "commandes_hote.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "plateforme.h"
#include "tests/outils/dossier_temporaire.h"

namespace nivoka {
namespace {

using Json = nlohmann::ordered_json;

// The machine's settings, but files go to a folder of the test and nothing is ever opened.
ReglagesFichiers reglagesEssai(const std::filesystem::path& temporaire) {
  ReglagesFichiers reglages = reglagesDuSysteme();
  // The path is captured by value, so the function stays valid after the caller's argument is
  // gone.
  reglages.dossierTemporaire = [temporaire] { return temporaire; };
  // Without an opener the last test can expect "opened":false on every machine.
  reglages.ouvreur.clear();
  return reglages;
}

TEST(CommandesHote, PlatformNameDonneSystemeEtArchitecture) {
  const CommandesHote commandes(reglagesEssai("/nulle-part"));
  ASSERT_TRUE(commandes.connait("platform_name"));
  EXPECT_FALSE(commandes.ecritDesFichiers("platform_name"));
  const Json reponse = Json::parse(commandes.executer("platform_name", Json::object()));
  EXPECT_EQ(reponse, Json::parse(R"({"ok":true,"valeur":")" + plateforme::nomPlateforme() + R"("})"));
  EXPECT_EQ(reponse.begin().key(), "ok");
}

TEST(CommandesHote, NomDePlateformeDeCetteConstruction) {
  EXPECT_EQ(plateforme::nomSysteme(), "linux");
#if defined(__x86_64__)
  EXPECT_EQ(plateforme::nomPlateforme(), "linux / x86_64");
#elif defined(__aarch64__)
  EXPECT_EQ(plateforme::nomPlateforme(), "linux / aarch64");
#endif
  // Stands outside the #if so that a build for another processor is checked too: it must still
  // have a name.
  EXPECT_NE(plateforme::architecture(), "inconnue");
}

TEST(CommandesHote, LesAutresNomsNeSontPasDesCommandesDeLHote) {
  const CommandesHote commandes(reglagesEssai("/nulle-part"));
  EXPECT_FALSE(commandes.connait("structure.lire"));
  EXPECT_FALSE(commandes.connait(""));
  // Names match exactly: a trailing space is not trimmed.
  EXPECT_FALSE(commandes.connait("platform_name "));
  // Running an unknown name gives a refusal envelope that repeats the name, not an exception.
  EXPECT_EQ(commandes.executer("inconnue", Json::object()),
            R"({"ok":false,"erreur":"Commande inconnue : inconnue"})");
}

TEST(CommandesHote, ServicesDeFichiersDeLaBibliotheque) {
  essais::DossierTemporaire temporaire;
  const CommandesHote commandes(reglagesEssai(temporaire.chemin()));
  for (const char* nom : {"save_report_pdf", "save_report_csv", "open_report_document",
                          "open_commercial_document", "open_documents_folder"}) {
    EXPECT_TRUE(commandes.connait(nom)) << nom;
    EXPECT_TRUE(commandes.ecritDesFichiers(nom)) << nom;
  }
  const Json document = {
      {"html", "<!doctype html><p>Facture</p>"}, {"reference", "VTE-0001"}, {"kind", "Facture"}};
  Json mauvaiseReference = document;
  // Only the hyphen changes, to an underscore, so the refusal can only come from the reference.
  mauvaiseReference["reference"] = "VTE_0001";
  EXPECT_EQ(commandes.executer("open_commercial_document", mauvaiseReference),
            R"({"ok":false,"erreur":"Reference de document invalide"})");
  // The refusal comes before any write: not even the private subfolder has been created.
  EXPECT_TRUE(std::filesystem::is_empty(temporaire.chemin()));
  // Written in the private folder; no program is there to show it, so the page is told to show it itself.
  const auto dossier = temporaire.chemin() / "nivoka-pisci-documents-commerciaux";
  // The file name continues after "Facture-VTE-0001-" with a part the test does not fix, so only
  // the two ends of the answer are compared.
  const std::string reponse = commandes.executer("open_commercial_document", document);
  EXPECT_TRUE(
      reponse.starts_with(R"({"ok":true,"valeur":{"path":")" + dossier.string() + "/Facture-VTE-0001-"))
      << reponse;
  EXPECT_TRUE(reponse.ends_with(R"(.html","opened":false}})")) << reponse;
  ASSERT_TRUE(std::filesystem::is_directory(dossier));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dossier), {}), 1);
}

}  // namespace
}  // namespace nivoka
